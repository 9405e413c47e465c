#pragma once
// Where the buttons of a horizontal selection bar go: the selected one is
// `selectScale` times wider and pushes the later ones right.
#include <deque>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}
#include "ui/container/EExpandDir.h"

namespace Vantor {

struct SelectionLayout {
    // Local x of the centre of button `index`, with the bar's left edge at `left`.
    static float ButtonX(float left, int index, int selected, float width, float spacing, float selectScale);
    // Width of button `index`.
    static float ButtonWidth(int index, int selected, float width, float selectScale);
    // The icon offset of a selected button for a bar direction.
    static Engine::Vec3 IconOffset(EExpandDir dir, float selectOffpos);

    // Where the cursor goes: the selected button's place and size.
    struct Cursor {
        Engine::Vec3 position;
        Engine::Vec2 size;
    };
    // The animation settings both bar flavours share.
    struct Motion {
        float left, width, spacing, selectScale, minDiff, changeTime;
    };
    // Tweens button `index` to its place and width (only what moves by more
    // than minDiff) into `tweens`; the selected one also sets `cursor`.
    static void AnimateButton(Engine::RectTransform& rect, int index, int selected, const Motion& motion,
                              std::deque<Engine::Tween>& tweens, Cursor& cursor);
    // Tweens the cursor onto the selected button.
    static void AnimateCursor(Engine::RectTransform& cursorRect, const Cursor& cursor, float changeTime,
                              std::deque<Engine::Tween>& tweens);
};

}  // namespace Vantor
