/*
 * Keeps effect templates in a dictionary, makes instances from them and tracks those instances by
 * handle so they can be destroyed together. Creating by name looks up the template and passes it
 * to the other overload, which does the instantiating and also accepts a template that was never
 * added. A stop callback is attached afterwards, to the instance that Create returned.
 */
#include "game/effects/EffectManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/media/ParticleSystem.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "game/effects/ParticleCtrl.h"

using Vantor::VantorFrameworkLog;

EffectManager& EffectManager::Instance() {
    static EffectManager m;
    return m;
}

void EffectManager::ProvideToGI() {
    Vantor::GI::ProvideEffect([] { return static_cast<IEffectMannager*>(&Instance()); });
}

void EffectManager::Add(const std::string& effectPath) {
    std::shared_ptr<Engine::Entity> effect = Engine::Resources::LoadTemplate(effectPath);
    if (!effect) {
        VantorFrameworkLog::Warning("effect template not found: " + effectPath);
        return;
    }
    // The key is the template's own name, not its path, so two paths whose entities share a name
    // collide and the first one stays.
    if (m_effectDic.contains(effect->Name())) {
        VantorFrameworkLog::Warning("This effect already existed : " + effect->Name());
        return;
    }
    m_effectDic.emplace(effect->Name(), std::move(effect));
}

// Drops the template only; effects already created from it stay tracked in m_effects.
void EffectManager::Remove(const std::string& effectName) {
    if (m_effectDic.erase(effectName) == 0) VantorFrameworkLog::Warning("Not exist this effect : " + effectName);
}

Engine::Entity* EffectManager::Create(const std::string& effectName, Engine::Vec3 postion, Engine::Transform* parent) {
    auto it = m_effectDic.find(effectName);
    if (it == m_effectDic.end()) {
        VantorFrameworkLog::Error("不存在该特效");
        return nullptr;
    }
    return Create(it->second, postion, parent);
}

Engine::Entity* EffectManager::Create(const std::shared_ptr<Engine::Entity>& effectObj, Engine::Vec3 postion,
                                      Engine::Transform* parent) {
    if (!effectObj) {
        VantorFrameworkLog::Error("不存在该特效");
        return nullptr;
    }
    Engine::Entity* effect =
        Engine::Entity::Instantiate(*effectObj, postion, 0.0f, parent ? &parent->GetEntity() : nullptr);
    // Effects end themselves; drop the handles of those already gone so the
    // list stays as long as the effects alive.
    std::erase_if(m_effects, [](const Engine::Ref<Engine::Entity>& e) { return e.Empty(); });
    m_effects.emplace_back(effect);
    return effect;
}

void EffectManager::SetEndCallBack(Engine::Entity* effect, StopCallBack stopCallBack, std::any param) {
    if (!stopCallBack || !effect) return;
    // Without a particle system there is no stop to wait for, so the callback is dropped silently.
    if (!ParticleCtrl::FindParticleSystem(*effect)) return;
    auto* ctrl = effect->GetComponent<ParticleCtrl>();
    if (!ctrl) ctrl = effect->AddComponent<ParticleCtrl>();
    ctrl->AddStopCallBack(std::move(stopCallBack));
    // The controller holds one param, so a later call on the same effect replaces the earlier
    // value.
    ctrl->param = std::move(param);
}

void EffectManager::ClearEffects() {
    for (const Engine::Ref<Engine::Entity>& e : m_effects) {
        // Effects that already ended give no entity here and are skipped.
        if (Engine::Entity* live = e.Get()) Engine::Entity::Destroy(live);
    }
    m_effects.clear();
}
