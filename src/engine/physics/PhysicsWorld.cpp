#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

namespace Engine {
namespace {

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
    s.colliders.push_back({Ref<Collider>(&collider), order});
    return order;
}

void PhysicsWorld::Remove(Collider& collider) {
    State& s = Current();
    std::erase_if(s.colliders, [&](const Entry& e) { return e.collider.Get() == &collider || !e.collider; });
}

bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    using S = Collider::Shape;
    if (a.GetShape() == S::Circle && b.GetShape() == S::Circle) {
        auto& ca = static_cast<const CircleCollider&>(a);
        auto& cb = static_cast<const CircleCollider&>(b);
        return (ca.WorldCenter() - cb.WorldCenter()).Length() <= ca.Radius() + cb.Radius();
    }
    if (a.GetShape() == S::Box && b.GetShape() == S::Box) return false;
    auto& box = static_cast<const BoxCollider&>(a.GetShape() == S::Box ? a : b);
    auto& circle = static_cast<const CircleCollider&>(a.GetShape() == S::Box ? b : a);
    return box.DistanceTo(circle.WorldCenter()) <= box.EdgeRadius() + circle.Radius();
}

void PhysicsWorld::Step() {
    State& s = Current();
    std::erase_if(s.colliders, [](const Entry& e) { return !e.collider; });
    // Handles, so a handler that destroys or disables a collider is safe.
    std::vector<Entry> list = s.colliders;
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            Collider* a = list[i].collider.Get();
            Collider* b = list[j].collider.Get();
            if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
            if (&a->GetEntity() == &b->GetEntity()) continue;
            if (!Overlaps(*a, *b)) continue;
            auto key = std::minmax(list[i].order, list[j].order);
            now.insert(key);
            if (!s.touching.count(key)) entered.emplace_back(a, b);
        }
    }
    std::vector<std::pair<uint64_t, uint64_t>> left;
    for (const auto& key : s.touching) {
        if (!now.count(key)) left.push_back(key);
    }
    s.touching = std::move(now);
    for (auto& [ra, rb] : entered) {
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
