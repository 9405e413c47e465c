#pragma once
// Resource paths of the game's panels and the templates of the ores and
// effects. The game scene loads the templates when it starts; loading again
// returns the same templates (the resource cache keeps them). A template that
// cannot be loaded stays empty (logged by the loader).

#include <array>
#include <memory>

namespace Engine {
class Entity;
}

namespace Vantor {

class PrefabConfig {
public:
    // Ore templates, in the order of OreObjects (ore type t is at t - 1).
    static constexpr const char* Diamond = "Prefabs/OrePrefabs/Diamond";
    static constexpr const char* SmallGold = "Prefabs/OrePrefabs/SmallGold";
    static constexpr const char* MidGold = "Prefabs/OrePrefabs/MidGold";
    static constexpr const char* BigGold = "Prefabs/OrePrefabs/BigGold";
    static constexpr const char* SmallStone = "Prefabs/OrePrefabs/SmallStone";
    static constexpr const char* MidStone = "Prefabs/OrePrefabs/MidStone";
    static constexpr const char* BigStone = "Prefabs/OrePrefabs/BigStone";
    static constexpr const char* Mystery = "Prefabs/OrePrefabs/Mystery";
    static constexpr const char* PP = "Prefabs/OrePrefabs/PP";
    static constexpr const char* AM = "Prefabs/OrePrefabs/AM";
    static constexpr std::array<const char*, 10> OrePaths = {Diamond, SmallGold, MidGold, BigGold, SmallStone,
                                                             MidStone, BigStone, Mystery, PP, AM};

    // Other templates.
    static constexpr const char* MoneyFlyPrefab_path = "Prefabs/MoneyFly";
    static constexpr const char* FlyGiftPrefab_path = "Prefabs/FlyGift";
    static constexpr const char* EffectBundle = "effect";
    static constexpr const char* SmallExplosionFire_name = "SmallExplosionFire";
    static constexpr const char* GoldCoinBlast_name = "GoldCoinBlast";

    // Panels.
    static constexpr const char* SuccessPanel_path = "Prefabs/Panels/SuccessPanel";
    static constexpr const char* SettingPanel_path = "Prefabs/Panels/SettingPanel";
    static constexpr const char* BuyPropPanel_path = "Prefabs/Panels/BuyPropPanel";
    static constexpr const char* ExchangePanel_path = "Prefabs/Panels/ExchangePanel";
    static constexpr const char* LucklySpinPanel_path = "Prefabs/Panels/LucklySpinPanel";
    static constexpr const char* MysteryPanel_path = "Prefabs/Panels/MysteryPanel";
    static constexpr const char* RewardPanel_path = "Prefabs/Panels/RewardPanel";
    static constexpr const char* GuidePanel_path = "Prefabs/Panels/GuidePanel";

    // Loads the ten ore templates from the resource folder into OreObjects.
    static void InitOrefabs();
    // Loads the coin fly from the resource folder and the two effects from
    // the bundle "effect" (a bundle that cannot be opened leaves them empty).
    static void InitEffectPrefabs();

    // The ore templates (empty until InitOrefabs).
    static const std::array<std::shared_ptr<Engine::Entity>, 10>& OreObjects();
    static std::shared_ptr<Engine::Entity> MoneyFlyPrefab();
    static std::shared_ptr<Engine::Entity> SmallExplosionFire();
    static std::shared_ptr<Engine::Entity> GoldCoinBlast();

private:
    struct Templates {
        std::array<std::shared_ptr<Engine::Entity>, 10> ores;
        std::shared_ptr<Engine::Entity> moneyFly;
        std::shared_ptr<Engine::Entity> smallExplosionFire;
        std::shared_ptr<Engine::Entity> goldCoinBlast;
    };
    static Templates& templates();
};

}  // namespace Vantor
