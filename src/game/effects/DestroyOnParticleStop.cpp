/*
 * Subscribes to the particle system at creation and destroys the entity when it reports a stop;
 * without a particle system nothing is subscribed.
 */
#include "game/effects/DestroyOnParticleStop.h"

#include "engine/core/Entity.h"
#include "engine/media/ParticleSystem.h"
#include "game/effects/ParticleCtrl.h"

void DestroyOnParticleStop::OnCreate() {
    Engine::ParticleSystem* system = ParticleCtrl::FindParticleSystem(GetEntity());
    if (!system) return;
    system_ = system;
    listenerToken_ = system->AddStopListener([this] { Engine::Entity::Destroy(&GetEntity()); });
}

void DestroyOnParticleStop::OnDestroy() {
    // The system may be gone first, so the handle is checked.
    if (Engine::ParticleSystem* system = system_.Get()) system->RemoveStopListener(listenerToken_);
}
