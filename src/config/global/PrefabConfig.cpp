/*
 * Fills and hands out one static set of entity templates. The two Init methods write into it and
 * the getters only read it, so a getter called before its Init returns empty pointers. Ores and
 * the coin fly come from the resource folder, the two effects from a bundle.
 */
#include "config/global/PrefabConfig.h"

#include <exception>

#include "config/assets/AssetsManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Vantor {

PrefabConfig::Templates& PrefabConfig::templates() {
    // The engine's object table is made first so it is destroyed after the
    // templates it tracks, at exit.
    static const size_t tableFirst = Engine::EngineObject::LiveCount();
    (void)tableFirst;
    static Templates t;
    return t;
}

void PrefabConfig::InitOrefabs() {
    Templates& t = templates();
    // The path index is the slot index: MidGold is OrePaths[2], so ore type 3 is found at ores[2].
    for (size_t i = 0; i < OrePaths.size(); ++i) t.ores[i] = Engine::Resources::LoadTemplate(OrePaths[i]);
}

void PrefabConfig::InitEffectPrefabs() {
    Templates& t = templates();
    t.moneyFly = Engine::Resources::LoadTemplate(MoneyFlyPrefab_path);
    // The coin fly is already stored, so an exception from the bundle costs only the effects not
    // yet assigned.
    try {
        AssetsManager& assets = AssetsManager::Instance();
        (void)assets.LoadAssetBundle(EffectBundle);
        t.smallExplosionFire = assets.GetItem(EffectBundle, SmallExplosionFire_name);
        t.goldCoinBlast = assets.GetItem(EffectBundle, GoldCoinBlast_name);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("effect templates not loaded: ") + e.what());
    }
}

const std::array<std::shared_ptr<Engine::Entity>, 10>& PrefabConfig::OreObjects() { return templates().ores; }
std::shared_ptr<Engine::Entity> PrefabConfig::MoneyFlyPrefab() { return templates().moneyFly; }
std::shared_ptr<Engine::Entity> PrefabConfig::SmallExplosionFire() { return templates().smallExplosionFire; }
std::shared_ptr<Engine::Entity> PrefabConfig::GoldCoinBlast() { return templates().goldCoinBlast; }

}  // namespace Vantor
