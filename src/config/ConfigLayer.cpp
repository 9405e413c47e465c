#include "config/ConfigLayer.h"

#include "config/assets/AssetsManager.h"
#include "config/global/Prefabs.h"
#include "config/language/FontDefine.h"
#include "config/language/LanguageManager.h"
#include "config/tables/ConfigManager.h"
#include "config/tables/ConfigReader.h"
#include "framework/GI.h"

namespace Vantor {

void InstallConfigLayer() {
    GI::ProvideConfig([] { return &ConfigReader::Instance(); });
    GI::ProvideLanguage([] { return &LanguageManager::Instance(); });
    AssetsManager::ProvideToGI();
    // The first use of GI reads the configuration manager, which loads the tables.
    GI::SetConfigBootstrap([] { (void)ConfigManager::Instance(); });
    GI::SetPrefabsLoad([] { Prefabs::Load(); });
    FontDefine::InstallFallbacks();
}

}  // namespace Vantor
