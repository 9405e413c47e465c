#pragma once
// The game's music and sound effects: one music track and any number of
// overlapping effects, two switches and two volumes that survive restarts.
// Sound names are file names under "Assets/Audios/" in the bundle "audio".

#include <memory>
#include <optional>
#include <string>

#include "config/audio/AudioSoundConfigItem.h"

namespace Engine {
class AudioClip;
}

namespace Vantor {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // Music volume 0 to 1 (clamped), saved.
    virtual float VolumeBGM() const = 0;
    virtual void VolumeBGM(float value) = 0;
    // Effects volume 0 to 1 (clamped), saved.
    virtual float VolumeEffect() const = 0;
    virtual void VolumeEffect(float value) = 0;
    // Effects on; while off, effects play nothing (and log nothing).
    virtual bool OpenEffectAudio() const = 0;
    virtual void OpenEffectAudio(bool value) = 0;
    // Music on; while off, the music source is disabled and silent.
    virtual bool OpenBGMAudio() const = 0;
    virtual void OpenBGMAudio(bool value) = 0;

    // Plays a sound once over whatever is playing.
    virtual void PlayEffect(const std::string& _effectPath) = 0;
    virtual void PlayEffect(const std::shared_ptr<Engine::AudioClip>& _clip) = 0;
    // Plays a sound on the effect source itself, cutting off its previous one.
    virtual void PlayBlockEffect(const std::string& _effectPath) = 0;
    virtual void PlayBlockEffect(const std::shared_ptr<Engine::AudioClip>& _clip) = 0;
    // Plays music at the music volume (ignores the music switch: with music
    // off the source stays silent).
    virtual void PlayBGM(const std::shared_ptr<Engine::AudioClip>& _clip, bool _loop) = 0;
    virtual void PlayBGM(const std::string& _bgmPath, bool _loop) = 0;
    // Fades the current music out over durationEndTime seconds, then starts
    // the new one and fades it in over durationStartTime (in-out quadratic).
    virtual void PlayBGMWithTween(const std::string& _bgmPath, bool _loop, float durationStartTime,
                                  float durationEndTime) = 0;
    // The same with a table row: its file, from its start time, up to its
    // volume (0 while the music volume is 0). Nothing for a missing row.
    virtual void PlayBGMWithTween(const std::optional<AudioSoundConfigItem>& _config, bool _loop,
                                  float durationStartTime, float durationEndTime) = 0;
    virtual void PauseBGM() = 0;
    virtual void StopBGM() = 0;
    // Plays the music again from its start, when music is on.
    virtual void RestartBGM() = 0;
};

}  // namespace Vantor
