#include "ui/container/SelectionLayout.h"

namespace Vantor {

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
    return {};
}

}  // namespace Vantor
