/*
 * Pays coins in two stages: a blast at the given place, then a fly under the HUD's coin icon that
 * carries an ore or a fixed bonus. The position that comes out of the blast becomes the fly's
 * start, which is then raised clear of amounts still showing. A missing blast does not stop the
 * fly, which then starts from the given point.
 */
#include "game/machine/CoinPayout.h"

#include <cmath>

#include "config/global/PrefabConfig.h"
#include "engine/core/Entity.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameSession.h"
#include "game/effects/IEffectMannager.h"
#include "game/effects/MoneyFly.h"
#include "game/hud/GameUICanvas.h"
#include "game/scene/GameCanvas.h"

Engine::Vec3 CoinPayout::Blast(Engine::Vec3 worldPosition) {
    GameCanvas* canvas = GameSession::gameCanvas();
    IEffectMannager* effects = Vantor::GI::Effect();
    std::shared_ptr<Engine::Entity> blast = Vantor::PrefabConfig::GoldCoinBlast();
    if (effects && blast && canvas) {
        if (Engine::Entity* made = effects->Create(blast, worldPosition, canvas->effectRoot)) {
            return made->GetTransform().Position();
        }
    } else {
        Vantor::VantorFrameworkLog::Warning("CoinPayout: no coin blast (effects not loaded)");
    }
    return worldPosition;
}

MoneyFly* CoinPayout::LaunchFly(Engine::Vec3 worldPosition) {
    GameUICanvas* hud = GameUICanvas::Current();
    std::shared_ptr<Engine::Entity> flyPrefab = Vantor::PrefabConfig::MoneyFlyPrefab();
    if (!hud || !hud->moneyIcon || !flyPrefab) {
        Vantor::VantorFrameworkLog::Warning("CoinPayout: no coin fly (HUD or template missing)");
        return nullptr;
    }
    Engine::Entity& icon = hud->moneyIcon->GetEntity();
    // The start position is worked out before the new fly becomes a child of the icon, so the fly
    // is never compared with itself.
    Engine::Entity* fly = Engine::Entity::Instantiate(*flyPrefab, ClearOfShownAmounts(worldPosition, icon), 0, &icon);
    MoneyFly* money = fly ? fly->GetComponent<MoneyFly>() : nullptr;
    if (!money) Vantor::VantorFrameworkLog::Warning("CoinPayout: the coin fly template has no MoneyFly");
    return money;
}

Engine::Vec3 CoinPayout::ClearOfShownAmounts(Engine::Vec3 worldPosition, const Engine::Entity& icon) {
    const float width = kAmountWidth / Engine::kWorldUnit;
    const float height = kAmountHeight / Engine::kWorldUnit;
    // Each pass moves above one amount in the way; the flies are few, and
    // a fly never moves below where it started.
    for (size_t pass = 0; pass <= icon.ChildCount(); ++pass) {
        // A raise can land on an amount this pass has already checked, so passes repeat until one
        // moves nothing. With amounts at heights 120 and 0, checked in that order, a start at 30
        // clears the first, rises to 80 over the second, and the next pass lifts it to 200.
        bool moved = false;
        for (size_t i = 0; i < icon.ChildCount(); ++i) {
            const Engine::Entity* other = icon.Child(i);
            const MoneyFly* shown = other ? other->GetComponent<MoneyFly>() : nullptr;
            if (!shown || !shown->Showing() || other->IsMarkedForDestroy()) continue;
            const Engine::Vec3 at = other->GetTransform().Position();
            // Both distances must be too small for a clash, so amounts side by side may share a
            // height.
            if (std::abs(at.x - worldPosition.x) < width && std::abs(at.y - worldPosition.y) < height) {
                worldPosition.y = at.y + height;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return worldPosition;
}

void CoinPayout::PayOre(Engine::Vec3 worldPosition, const OreData& ore, float dropLayoutUnits) {
    Engine::Vec3 from = Blast(worldPosition);
    // Lowered before LaunchFly, so the check for covered amounts sees the fly's real start.
    from.y -= dropLayoutUnits / Engine::kWorldUnit;
    if (MoneyFly* fly = LaunchFly(from)) fly->data = ore;
}

void CoinPayout::PayBonus(Engine::Vec3 worldPosition, int coins) {
    if (MoneyFly* fly = LaunchFly(Blast(worldPosition))) fly->bonus = coins;
}
