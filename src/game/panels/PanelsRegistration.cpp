/*
 * Registers the panel classes, and the multiplier bar PointerRotateMono, in the ComponentRegistry
 * under their class names. The compiler does not check a string against its class, so a renamed
 * class needs its string, and every place that looks the name up, changed by hand.
 */
#include "engine/core/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/panels/BuyPropPanel.h"
#include "game/panels/ExchangePanel.h"
#include "game/panels/MysteryPanel.h"
#include "game/panels/PointerRotateMono.h"
#include "game/panels/RewardPanel.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SuccessPanel.h"

namespace GameRegistration {

void RegisterPanels() {
    Engine::ComponentRegistry::Register<SuccessPanel>("SuccessPanel");
    Engine::ComponentRegistry::Register<PointerRotateMono>("PointerRotateMono");
    Engine::ComponentRegistry::Register<RewardPanel>("RewardPanel");
    Engine::ComponentRegistry::Register<MysteryPanel>("MysteryPanel");
    Engine::ComponentRegistry::Register<BuyPropPanel>("BuyPropPanel");
    Engine::ComponentRegistry::Register<ExchangePanel>("ExchangePanel");
    Engine::ComponentRegistry::Register<SettingPanel>("SettingPanel");
}

}  // namespace GameRegistration
