#pragma once
// How an effect template ends itself: its object is destroyed when its
// particle system (on the object or the first below it) stops.

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Engine {
class ParticleSystem;
}

class DestroyOnParticleStop : public Engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::ParticleSystem> system_;
    int listenerToken_ = 0;
};
