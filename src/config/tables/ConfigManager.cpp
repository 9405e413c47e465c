/*
 * Loads the tables from inside the constructor, so the first Instance() call returns only once
 * both Load calls have finished; a loader must not call Instance() itself.
 */
#include "config/tables/ConfigManager.h"

#include "config/audio/AudioSoundConfig.h"
#include "config/language/LanguageConfig.h"

namespace Vantor {

ConfigManager& ConfigManager::Instance() {
    static ConfigManager instance;
    return instance;
}

ConfigManager::ConfigManager() { Init(); }

void ConfigManager::Init() {
    LoadByStreamingAssets(&ConfigLoader::LoadProc_StreamingAssets);
    LoadByAssetBundles(&ConfigLoader::LoadProc_AssetBundles);
}

void ConfigLoader::LoadProc_StreamingAssets() {
    LanguageConfig::Load();
    AudioSoundConfig::Load();
}

}  // namespace Vantor
