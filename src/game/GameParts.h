#pragma once
// Game components find their parts by name: the first object of that name
// below the component's object, breadth-first, children in sibling order.
// Content may nest the parts as its layout needs.

#include <string_view>

#include "engine/core/Entity.h"

namespace GameParts {

// The first descendant of `root` (not root itself) named `name`, or nullptr.
Engine::Entity* Find(const Engine::Entity& root, std::string_view name);

// Logs that `root` lacks the part `name`.
void ReportMissing(const Engine::Entity& root, std::string_view name);

// That descendant's component T, or nullptr. A missing part is logged once
// with the owner's name, so broken content shows up in the log.
template <class T>
T* Get(const Engine::Entity& root, std::string_view name) {
    Engine::Entity* e = Find(root, name);
    T* c = e ? e->GetComponent<T>() : nullptr;
    if (!c) ReportMissing(root, name);
    return c;
}

// That descendant's transform, or nullptr (logged like Get).
Engine::Transform* GetTransform(const Engine::Entity& root, std::string_view name);

}  // namespace GameParts
