/*
 * Installs the effect manager as the framework's effect provider and registers the effect
 * components with the engine's component registry.
 */
#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/effects/AutoRefreshCoin.h"
#include "game/effects/DestroyOnParticleStop.h"
#include "game/effects/EffectManager.h"
#include "game/effects/FlyGift.h"
#include "game/effects/MoneyFly.h"
#include "game/effects/ParticleCtrl.h"

namespace GameRegistration {

void RegisterEffects() {
    EffectManager::ProvideToGI();
    // The string is the key the type is registered under; renaming the class does not change it.
    Engine::ComponentRegistry::Register<ParticleCtrl>("ParticleCtrl");
    Engine::ComponentRegistry::Register<DestroyOnParticleStop>("DestroyOnParticleStop");
    Engine::ComponentRegistry::Register<MoneyFly>("MoneyFly");
    Engine::ComponentRegistry::Register<FlyGift>("FlyGift");
    Engine::ComponentRegistry::Register<AutoRefreshCoin>("AutoRefreshCoin");
}

}  // namespace GameRegistration
