#pragma once
// Where the game's sounds live and the names it plays them by. A sound file
// name is the asset "Assets/Audios/" + name in the bundle "audio".
//
// The names keep the ".mp3" the game has always used, while the bundle holds
// our own WAV (or OGG) encodes: a ".mp3" name that is not in the bundle
// stands for the same file name with ".ogg", then ".wav" (AssetPaths).

#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

class AudioConfig {
public:
    static constexpr const char* AudioRootFolder = "Assets/Audios/";
    static constexpr const char* UIAudioBaseFoldPath = "Assets/Audios/";
    // The bundle that holds every sound.
    static constexpr const char* AudioBundle = "audio";

    static constexpr const char* Exp_commonBtn_down = "Sound_01.mp3";
    static constexpr const char* BGM = "BGM.mp3";
    static constexpr const char* GetCoin = "GetCoin.mp3";
    static constexpr const char* Button = "Button.mp3";
    static constexpr const char* Catch = "Catch.mp3";
    static constexpr const char* FlyCoin = "FlyCoin.mp3";
    static constexpr const char* GetPPAM = "Get_pp_am.mp3";

    // Every sound name above, for checks over all of them.
    static std::vector<std::string> AllSounds();
    // The full asset path of a sound file name ("Assets/Audios/" + name).
    static std::string AssetPath(std::string_view fileName);
    // The asset paths to try for a sound file name, in order: the name as
    // given, then for a ".mp3" name the same stem with ".ogg" and ".wav".
    static std::vector<std::string> AssetPaths(std::string_view fileName);
};

}  // namespace Vantor
