/*
 * Registers two getters with GI, each returning the address of a singleton, so GI receives
 * pointers it must not delete.
 */
#include "config/InstallNetAndSettings.h"

#include "config/net/HttpController.h"
#include "config/settings/GameSetting.h"
#include "framework/GI.h"

namespace Vantor {

void InstallNetAndSettings() {
    GI::ProvideHttp([]() -> IHttpController* { return &HttpController::Instance(); });
    GI::ProvideSettings([]() -> IGameSetting* { return &GameSetting::Instance(); });
}

}  // namespace Vantor
