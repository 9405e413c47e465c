/*
 * Turns sound file names into asset paths, with fallback encodings for ".mp3" names.
 */
#include "config/audio/AudioConfig.h"

namespace Vantor {

std::vector<std::string> AudioConfig::AllSounds() {
    return {Exp_commonBtn_down, BGM, GetCoin, Button, Catch, FlyCoin, GetPPAM};
}

std::string AudioConfig::AssetPath(std::string_view fileName) {
    return std::string(AudioRootFolder).append(fileName);
}

std::vector<std::string> AudioConfig::AssetPaths(std::string_view fileName) {
    std::vector<std::string> paths{AssetPath(fileName)};
    constexpr std::string_view kMp3 = ".mp3";
    // The strict comparison leaves a bare ".mp3", which has no stem, with its own path alone.
    // "BGM.mp3" gives "Assets/Audios/BGM.mp3", then "BGM.ogg" and "BGM.wav" in the same folder.
    if (fileName.size() > kMp3.size() && fileName.ends_with(kMp3)) {
        const std::string_view stem = fileName.substr(0, fileName.size() - kMp3.size());
        for (std::string_view encoded : {".ogg", ".wav"}) paths.push_back(AssetPath(std::string(stem).append(encoded)));
    }
    return paths;
}

}  // namespace Vantor
