/*
 * Searches for overlapping collider pairs once per step and turns the changes since the step
 * before into enter and exit calls. Add puts colliders into one shared state and numbers them;
 * Step places the active ones, tests pairs on different entities with Touch, and compares the
 * result with the stored pairs. All enters go out before the exits. Install must hook Step into an
 * application before the stage runs it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

namespace Engine {
namespace {

// Reaches only the components of the entity that holds `own`, so Step calls it twice per pair with
// the arguments swapped.
void Notify(Collider& own, Collider& other, bool enter) {
    for (const auto& c : own.GetEntity().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<ITriggerHandler*>(c.get())) {
            if (enter) {
                handler->OnTriggerEnter(own, other);
            } else {
                handler->OnTriggerExit(own, other);
            }
        }
    }
}

}  // namespace

PhysicsWorld::State& PhysicsWorld::Current() {
    static State state;
    // A new application starts with no colliders and no contacts.
    if (Application* app = Application::TryCurrent(); app && app->Serial() != state.appSerial) {
        state = State{};
        // The reset above put the serial back to 0; without this line each later call would empty
        // the state again.
        state.appSerial = app->Serial();
    }
    return state;
}

void PhysicsWorld::Install(Application& app) { app.SetStage(Application::Stage::Physics, [] { Step(); }); }

void PhysicsWorld::RegisterComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CircleCollider>("CircleCollider");
}

uint64_t PhysicsWorld::Add(Collider& collider) {
    State& s = Current();
    uint64_t order = s.nextOrder++;
    // Order numbers only grow, so appending keeps the list in registration order.
    s.colliders.push_back({Ref<Collider>(&collider), order});
    return order;
}

void PhysicsWorld::Remove(Collider& collider) {
    State& s = Current();
    // Pairs of a removed collider stay in `touching` until the next Step, which drops them without
    // an exit call because the order is no longer found.
    std::erase_if(s.colliders, [&](const Entry& e) { return e.collider.Get() == &collider || !e.collider; });
}

bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) { return Touch(a, a.Place(), b, b.Place()); }

bool PhysicsWorld::Touch(const Collider& a, const Collider::Placement& pa, const Collider& b,
                         const Collider::Placement& pb) {
    using S = Collider::Shape;
    if (a.GetShape() == S::Circle && b.GetShape() == S::Circle) {
        auto& ca = static_cast<const CircleCollider&>(a);
        auto& cb = static_cast<const CircleCollider&>(b);
        // Just touching counts: radii 2 and 3 with centres 5 apart give true.
        return (pa.center - pb.center).Length() <= ca.Radius() + cb.Radius();
    }
    if (a.GetShape() == S::Box && b.GetShape() == S::Box) return false;
    const bool aIsBox = a.GetShape() == S::Box;
    auto& box = static_cast<const BoxCollider&>(aIsBox ? a : b);
    auto& circle = static_cast<const CircleCollider&>(aIsBox ? b : a);
    // The edge radius widens the box: with 1 there and a circle of radius 2, a distance of 3 still
    // touches.
    return box.DistanceTo((aIsBox ? pb : pa).center, aIsBox ? pa : pb) <= box.EdgeRadius() + circle.Radius();
}

void PhysicsWorld::Step() {
    State& s = Current();
    std::erase_if(s.colliders, [](const Entry& e) { return !e.collider; });
    // Handles, so a handler that destroys or disables a collider is safe.
    std::vector<Entry> list = s.colliders;
    // Each collider is placed once: a world position walks the parent chain.
    std::vector<Placed> placed;
    placed.reserve(list.size());
    for (const Entry& e : list) {
        Collider* c = e.collider.Get();
        // Raw pointers will do here, since no handler is called until the pair search is over.
        if (c && c->IsActiveAndEnabled()) placed.push_back({c, e.order, c->Place()});
    }
    std::vector<Pair> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (&a.collider->GetEntity() == &b.collider->GetEntity()) continue;
            if (!Touch(*a.collider, a.at, *b.collider, b.at)) continue;
            const Pair key = std::minmax(a.order, b.order);
            now.push_back(key);
            // `touching` still holds the previous step's pairs at this point, and the binary
            // search relies on their being sorted.
            if (!std::binary_search(s.touching.begin(), s.touching.end(), key)) entered.emplace_back(a.collider, b.collider);
        }
    }
    std::sort(now.begin(), now.end());
    std::vector<Pair> left;
    // With (1,2) and (1,3) touching before and (1,3) and (2,3) now, (1,2) has ended and (2,3) was
    // entered above.
    std::set_difference(s.touching.begin(), s.touching.end(), now.begin(), now.end(), std::back_inserter(left));
    s.touching = std::move(now);
    for (auto& [ra, rb] : entered) {
        // The handles are read again before each call, because the handlers just run may have
        // destroyed either collider.
        if (Collider* a = ra.Get()) {
            if (Collider* b = rb.Get()) Notify(*a, *b, true);
        }
        if (Collider* b = rb.Get()) {
            if (Collider* a = ra.Get()) Notify(*b, *a, true);
        }
    }
    auto byOrder = [&](uint64_t order) -> Collider* {
        for (const Entry& e : list) {
            if (e.order == order) return e.collider.Get();
        }
        return nullptr;
    };
    for (auto& [oa, ob] : left) {
        Collider* a = byOrder(oa);
        Collider* b = byOrder(ob);
        if (a && b) {
            Notify(*a, *b, false);
            Notify(*b, *a, false);
        }
    }
}

}  // namespace Engine
