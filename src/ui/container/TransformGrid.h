#pragma once
// Places a list of objects on a grid of world positions from this object's
// position: lineNum items per line, lines along y (Horizontal) or x (Vertical).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"

namespace Engine {
class Entity;
}

namespace Vantor {

class TransformGrid : public Engine::Component {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    Direction direction = Direction::Horizontal;
    Engine::Vec2 spacing{};
    Engine::Vec3 startPos{};
    // Items per line; values below 1 count as 1.
    int lineNum = 1;

    // The world position of the n-th item, n counted from 1.
    Engine::Vec3 PositionOf(int n) const;
    // Appends and repositions.
    void AddItem(Engine::Entity* item);
    // Destroys and removes the first match, then repositions.
    void RemoveItemByRef(Engine::Entity* item);
    // Nothing when past the end or the entry is gone; else destroys, removes, repositions.
    void RemoveItemByIndex(size_t index);
    void Reposition();
    const std::vector<Engine::Ref<Engine::Entity>>& itemList() const { return itemList_; }
    void SerializeFields(Engine::Fields& fields) override;

private:
    std::vector<Engine::Ref<Engine::Entity>> itemList_;
};

}  // namespace Vantor
