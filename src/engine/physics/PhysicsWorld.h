#pragma once
// Trigger contacts, found once per frame in the physics stage. An enter
// contact is reported once when two colliders start to overlap, to every
// ITriggerHandler on both entities, and not again until they have separated
// (an exit is reported then). Within a frame contacts are reported in the
// colliders' registration order (the earlier collider's pairs first).
//
// Pairs checked: circle-circle and box-circle (box-box pairs never touch).

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/physics/Collider.h"

namespace Engine {

class Application;

class PhysicsWorld {
public:
    // Plugs the contact search into the application's physics stage.
    static void Install(Application& app);
    // Registers "BoxCollider" and "CircleCollider" for templates.
    static void RegisterComponents();
    // Finds and reports this frame's contacts.
    static void Step();

    static uint64_t Add(Collider& collider);
    static void Remove(Collider& collider);
    // Whether the two colliders overlap now.
    static bool Overlaps(const Collider& a, const Collider& b);

private:
    struct Entry {
        Ref<Collider> collider;
        uint64_t order;
    };
    // A collider as the search sees it this frame.
    struct Placed {
        Collider* collider;
        uint64_t order;
        Collider::Placement at;
    };
    static bool Touch(const Collider& a, const Collider::Placement& pa, const Collider& b,
                      const Collider::Placement& pb);
    using Pair = std::pair<uint64_t, uint64_t>;  // by order, smaller first
    struct State {
        std::vector<Entry> colliders;
        std::vector<Pair> touching;  // sorted
        uint64_t nextOrder = 1;
        uint64_t appSerial = 0;
    };
    static State& Current();
};

}  // namespace Engine
