/*
 * Declares the single effect store, which the framework reaches through its interface. Templates
 * are owned through shared pointers in a map, while created effects are only referenced from a
 * list, so being listed does not keep an effect alive.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/EngineObject.h"
#include "game/effects/IEffectMannager.h"

class EffectManager : public IEffectMannager {
public:
    static EffectManager& Instance();
    // Hands the instance to GI::Effect.
    static void ProvideToGI();

    void Add(const std::string& effectPath) override;
    void Remove(const std::string& effectName) override;
    Engine::Entity* Create(const std::string& effectName, Engine::Vec3 postion, Engine::Transform* parent) override;
    Engine::Entity* Create(const std::shared_ptr<Engine::Entity>& effectObj, Engine::Vec3 postion,
                           Engine::Transform* parent) override;
    void SetEndCallBack(Engine::Entity* effect, StopCallBack stopCallBack, std::any param) override;
    void ClearEffects() override;

private:
    EffectManager() = default;
    std::unordered_map<std::string, std::shared_ptr<Engine::Entity>> m_effectDic;
    // Handles of ended effects can remain here until the next Create or ClearEffects.
    std::vector<Engine::Ref<Engine::Entity>> m_effects;
};
