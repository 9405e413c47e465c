#pragma once
// The non-template part of a container of items cloned from a template
// (the typed parts, Acquire<T> and friends, live on the container classes).
#include <cstddef>

namespace Engine {
class Entity;
}

namespace Vantor {

class IUIContainer {
public:
    virtual ~IUIContainer() = default;
    // Live items.
    virtual size_t Count() const = 0;
    // Parks the object of every live item and empties the list.
    virtual void Clear() = 0;
    // Parks item `index` and takes it off the list; nothing when out of range.
    virtual void ReleaseByIndex(size_t index) = 0;
    // Parks an object as a spare (inactive, under the hide root); ignores nullptr.
    virtual void JustReleaseItem(Engine::Entity* item) = 0;
};

}  // namespace Vantor
