/*
 * Lays out a list of objects by their order in it. Adding or removing an entry leads to
 * Reposition, which writes a world position to each live entry. This object's position and the
 * public settings are read at that moment, so a change to them shows at the next Reposition.
 */
#include "ui/container/TransformGrid.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"

namespace Vantor {

Engine::Vec3 TransformGrid::PositionOf(int n) const {
    // Keeps the modulo and the division below from dividing by zero.
    const int lines = std::max(lineNum, 1);
    const int place = (n - 1) % lines + 1;
    const int line = (n + lines - 1) / lines;
    const int col = direction == Direction::Horizontal ? place : line;
    const int row = direction == Direction::Horizontal ? line : place;
    const Engine::Vec3 own = GetTransform().Position();
    return {own.x + startPos.x + spacing.x * static_cast<float>(col - 1),
            own.y + startPos.y + spacing.y * static_cast<float>(row - 1), -0.1f};
}

void TransformGrid::Reposition() {
    int n = 0;
    for (const auto& ref : itemList_) {
        // Counts entries whose object is gone too, so their cells stay empty.
        ++n;
        if (Engine::Entity* item = ref.Get()) item->GetTransform().Position(PositionOf(n));
    }
}

void TransformGrid::AddItem(Engine::Entity* item) {
    itemList_.push_back(item);
    Reposition();
}

void TransformGrid::RemoveItemByRef(Engine::Entity* item) {
    // A null item must match nothing, or it would pick an entry whose object is gone.
    auto it = std::find_if(itemList_.begin(), itemList_.end(), [item](const auto& r) { return item && r.Get() == item; });
    if (it != itemList_.end()) {
        Engine::Entity::Destroy(item);
        itemList_.erase(it);
    }
    Reposition();
}

void TransformGrid::RemoveItemByIndex(size_t index) {
    if (index >= itemList_.size()) return;
    Engine::Entity* item = itemList_[index].Get();
    if (!item) return;
    Engine::Entity::Destroy(item);
    itemList_.erase(itemList_.begin() + static_cast<std::ptrdiff_t>(index));
    Reposition();
}

void TransformGrid::SerializeFields(Engine::Fields& fields) {
    int dir = static_cast<int>(direction);
    fields("direction", dir);
    if (fields.Reading()) direction = dir == 1 ? Direction::Vertical : Direction::Horizontal;
    fields("spacing", spacing);
    fields("startPos", startPos);
    fields("lineNum", lineNum);
}

}  // namespace Vantor
