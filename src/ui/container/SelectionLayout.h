#pragma once
// Where the buttons of a horizontal selection bar go: the selected one is
// `selectScale` times wider and pushes the later ones right.
#include "engine/core/Math.h"
#include "ui/container/EExpandDir.h"

namespace Vantor {

struct SelectionLayout {
    // Local x of the centre of button `index`, with the bar's left edge at `left`.
    static float ButtonX(float left, int index, int selected, float width, float spacing, float selectScale);
    // Width of button `index`.
    static float ButtonWidth(int index, int selected, float width, float selectScale);
    // The icon offset of a selected button for a bar direction.
    static Engine::Vec3 IconOffset(EExpandDir dir, float selectOffpos);
};

}  // namespace Vantor
