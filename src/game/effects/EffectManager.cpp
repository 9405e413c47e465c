#include "game/effects/EffectManager.h"

#include "framework/GI.h"

EffectManager& EffectManager::Instance() {
    static EffectManager m;
    return m;
}
void EffectManager::ProvideToGI() {
    Vantor::GI::ProvideEffect([] { return static_cast<IEffectMannager*>(&Instance()); });
}
void EffectManager::Add(const std::string&) {}
void EffectManager::Remove(const std::string&) {}
Engine::Entity* EffectManager::Create(const std::string&, Engine::Vec3, Engine::Transform*) { return nullptr; }
Engine::Entity* EffectManager::Create(const std::shared_ptr<Engine::Entity>&, Engine::Vec3, Engine::Transform*) {
    return nullptr;
}
void EffectManager::SetEndCallBack(Engine::Entity*, StopCallBack, std::any) {}
void EffectManager::ClearEffects() {}
