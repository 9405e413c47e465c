#pragma once

#include "framework/scene/IndexContainer.h"
#include "framework/scene/SceneObject.h"

namespace Vantor {

// The scene's per-frame ticks (64 slots to begin with). Keeps each slot's
// IUpdate next to it so a tick is one indirect call.
class UpdateContainer : public IndexContainer<SceneObject> {
public:
    UpdateContainer() : IndexContainer(64), updates_(64, nullptr) {}

    // Ticks every member from slot 0 upward.
    void Tick() {
        WalkGuard guard(*this);
        for (size_t i = 0; i < updates_.size(); ++i) {
            if (IUpdate* u = updates_[i]) u->Update();
        }
    }

protected:
    void SetInnerIndex(SceneObject& obj, int32_t index) override { obj.m_innerUpdateIndex = index; }
    int32_t GetInnerIndex(const SceneObject& obj) const override { return obj.m_innerUpdateIndex; }
    const char* ContainerName() const override { return "UpdateContainer"; }
    void OnStored(int32_t index, SceneObject* obj) override {
        updates_[static_cast<size_t>(index)] = obj ? obj->AsUpdate() : nullptr;
    }
    void OnExpanded(int32_t capacity) override { updates_.resize(static_cast<size_t>(capacity), nullptr); }

private:
    std::vector<IUpdate*> updates_;
};

// The command observers (64 slots to begin with).
class ObserverContainer : public IndexContainer<SceneObject> {
public:
    ObserverContainer() : IndexContainer(64) {}

protected:
    void SetInnerIndex(SceneObject& obj, int32_t index) override { obj.m_innerObserverIndex = index; }
    int32_t GetInnerIndex(const SceneObject& obj) const override { return obj.m_innerObserverIndex; }
    const char* ContainerName() const override { return "ObserverContainer"; }
};

}  // namespace Vantor
