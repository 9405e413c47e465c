#include "game/effects/ParticleCtrl.h"

#include "engine/core/Entity.h"
#include "engine/media/ParticleSystem.h"

Engine::ParticleSystem* ParticleCtrl::FindParticleSystem(const Engine::Entity& effect) {
    if (auto* own = effect.GetComponent<Engine::ParticleSystem>()) return own;
    return effect.GetComponentInChildren<Engine::ParticleSystem>(true);
}

void ParticleCtrl::AddStopCallBack(IEffectMannager::StopCallBack callBack) {
    if (callBack) stopCallBack.push_back(std::move(callBack));
}

// Listening from creation (not only from Start) catches an effect that is
// added and stops within the same frame.
void ParticleCtrl::OnCreate() { Listen(); }
void ParticleCtrl::Start() { Listen(); }

void ParticleCtrl::Listen() {
    if (system_) return;
    Engine::ParticleSystem* system = FindParticleSystem(GetEntity());
    if (!system) return;
    system->Loop(false);
    system_ = system;
    listenerToken_ = system->AddStopListener([this] { OnParticleStop(); });
}

void ParticleCtrl::OnParticleStop() {
    // A copy: a callback may add another or destroy the effect.
    auto callBacks = stopCallBack;
    for (auto& cb : callBacks) cb(param);
}

void ParticleCtrl::OnDestroy() {
    if (Engine::ParticleSystem* system = system_.Get()) system->RemoveStopListener(listenerToken_);
}
