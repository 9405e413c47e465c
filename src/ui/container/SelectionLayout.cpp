/*
 * Computes where the buttons of a horizontal bar belong and queues the tweens that take them and
 * the cursor there. The caller owns the queue and must clear old tweens first, as positions are
 * read from the live rects.
 */
#include "ui/container/SelectionLayout.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Vantor {

// Returns the button's centre. With left -200, width 100, spacing 10, scale 1.2 and button 1
// selected, the centres are -150, -30 and 90: later buttons shift by the extra 20, so the gaps
// stay 10.
float SelectionLayout::ButtonX(float left, int index, int selected, float width, float spacing, float selectScale) {
    const float start = left + static_cast<float>(index) * (width + spacing);
    if (index < selected) return start + width / 2;
    if (index == selected) return start + width * selectScale / 2;
    return start + width / 2 + width * (selectScale - 1);
}

float SelectionLayout::ButtonWidth(int index, int selected, float width, float selectScale) {
    return index == selected ? width * selectScale : width;
}

Engine::Vec3 SelectionLayout::IconOffset(EExpandDir dir, float selectOffpos) {
    if (dir == EExpandDir::Horizontal) return {0, selectOffpos, 0};
    if (dir == EExpandDir::Vertical) return {selectOffpos, 0, 0};
    // A grid gets no offset, so its selected icon just grows.
    return {};
}

void SelectionLayout::AnimateButton(Engine::RectTransform& rect, int index, int selected, const Motion& m,
                                    std::deque<Engine::Tween>& tweens, Cursor& cursor) {
    const float x = ButtonX(m.left, index, selected, m.width, m.spacing, m.selectScale);
    const float width = ButtonWidth(index, selected, m.width, m.selectScale);
    const Engine::Vec3 local = rect.LocalPosition();
    const Engine::Vec3 target{x, local.y, local.z};
    if (std::fabs(local.x - x) > m.minDiff) tweens.push_back(Engine::Tweens::LocalMoveTo(rect, target, m.changeTime));
    const Engine::Vec2 size = rect.SizeDelta();
    if (std::fabs(size.x - width) > m.minDiff) tweens.push_back(Engine::Tweens::SizeTo(rect, {width, size.y}, m.changeTime));
    // Hands the cursor the final place and size, not the current ones, so both arrive together.
    if (index == selected) cursor = {target, {width, size.y}};
}

void SelectionLayout::AnimateCursor(Engine::RectTransform& cursorRect, const Cursor& cursor, float changeTime,
                                    std::deque<Engine::Tween>& tweens) {
    tweens.push_back(Engine::Tweens::SizeTo(cursorRect, cursor.size, changeTime));
    tweens.push_back(Engine::Tweens::LocalMoveTo(cursorRect, cursor.position, changeTime));
}

}  // namespace Vantor
