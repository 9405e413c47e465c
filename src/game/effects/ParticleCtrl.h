#pragma once
// Added to an effect object to learn when its particles stop: the effect
// plays once, and at its stop every chained callback runs with `param`.

#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "game/effects/IEffectMannager.h"

namespace Engine {
class ParticleSystem;
}

class ParticleCtrl : public Engine::Component {
public:
    // Callbacks run in the order added; all get the latest param.
    void AddStopCallBack(IEffectMannager::StopCallBack callBack);
    std::any param;

    // The effect's particle system: on the object itself, else the first below it.
    static Engine::ParticleSystem* FindParticleSystem(const Engine::Entity& effect);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listen();
    void OnParticleStop();

    std::vector<IEffectMannager::StopCallBack> stopCallBack;
    Engine::Ref<Engine::ParticleSystem> system_;
    int listenerToken_ = 0;
};
