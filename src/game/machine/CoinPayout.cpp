#include "game/machine/CoinPayout.h"

#include "config/global/PrefabConfig.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameSession.h"
#include "game/effects/IEffectMannager.h"
#include "game/effects/MoneyFly.h"
#include "game/hud/GameUICanvas.h"
#include "game/scene/GameCanvas.h"

void CoinPayout::Pay(Engine::Vec3 worldPosition, std::optional<OreData> ore, float dropLayoutUnits) {
    Engine::Vec3 flyFrom = worldPosition;
    GameCanvas* canvas = GameSession::gameCanvas();
    IEffectMannager* effects = Vantor::GI::Effect();
    std::shared_ptr<Engine::Entity> blast = Vantor::PrefabConfig::GoldCoinBlast();
    if (effects && blast && canvas) {
        if (Engine::Entity* made = effects->Create(blast, worldPosition, canvas->effectRoot)) {
            flyFrom = made->GetTransform().Position();
        }
    } else {
        Vantor::VantorFrameworkLog::Warning("CoinPayout: no coin blast (effects not loaded)");
    }
    flyFrom.y -= dropLayoutUnits / Engine::kWorldUnit;

    GameUICanvas* hud = GameUICanvas::Current();
    std::shared_ptr<Engine::Entity> flyPrefab = Vantor::PrefabConfig::MoneyFlyPrefab();
    if (!hud || !hud->moneyIcon || !flyPrefab) {
        Vantor::VantorFrameworkLog::Warning("CoinPayout: no coin fly (HUD or template missing)");
        return;
    }
    Engine::Entity* fly = Engine::Entity::Instantiate(*flyPrefab, flyFrom, 0, &hud->moneyIcon->GetEntity());
    if (MoneyFly* money = fly->GetComponent<MoneyFly>()) {
        money->data = ore;
    } else {
        Vantor::VantorFrameworkLog::Warning("CoinPayout: the coin fly template has no MoneyFly");
    }
}
