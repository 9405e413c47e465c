/*
 * Lets callers register, create and clear effects without including the engine's entity headers,
 * since those types are only forward-declared here.
 */
#pragma once
// Particle effects made from templates, with a callback when an effect's
// particles stop.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Entity;
class Transform;
}

class IEffectMannager {
public:
    using StopCallBack = std::function<void(const std::any&)>;
    // Virtual, so an implementation can be deleted through this interface.
    virtual ~IEffectMannager() = default;
    virtual void Add(const std::string& effectPath) = 0;
    virtual void Remove(const std::string& effectName) = 0;
    virtual Engine::Entity* Create(const std::string& effectName, Engine::Vec3 postion, Engine::Transform* parent) = 0;
    // Takes a template the caller already holds, so no name has to be registered first.
    virtual Engine::Entity* Create(const std::shared_ptr<Engine::Entity>& effectObj, Engine::Vec3 postion,
                                   Engine::Transform* parent) = 0;
    virtual void SetEndCallBack(Engine::Entity* effect, StopCallBack stopCallBack, std::any param) = 0;
    virtual void ClearEffects() = 0;
};
