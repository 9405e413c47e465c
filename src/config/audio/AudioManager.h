#pragma once
// The audio manager component of the persistent "AudioManager" object. It
// keeps itself across scene loads, owns the music source and the effect
// source, and keeps the switches and volumes in the settings file
// ("switchBGMKey", "SwitchEffectAudioKey", "bgmVolumeKey", "effectVolumeKey"),
// each saved as soon as it changes. A first run stores both switches on and
// both volumes at 0.8.
//
// A sound that cannot be found (or whose bundle cannot be loaded) logs
// "音效[<path>]未找到，请检测" and plays nothing; music that was playing goes on.

#include <memory>
#include <string>
#include <unordered_map>

#include "config/audio/IAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Engine {
class AudioSource;
}

namespace Vantor {

class AudioManager : public Engine::Component, public IAudioManager {
public:
    // Preference keys.
    static constexpr const char* switchBGMKey = "switchBGMKey";
    static constexpr const char* SwitchEffectAudioKey = "SwitchEffectAudioKey";
    static constexpr const char* bgmVolumeKey = "bgmVolumeKey";
    static constexpr const char* effectVolumeKey = "effectVolumeKey";
    // Both volumes on a first run.
    static constexpr float kDefaultVolume = 0.8f;

    // The manager of the run, or nullptr before its object exists.
    static AudioManager* Instance() { return s_Instance; }

    ~AudioManager() override;

    float VolumeBGM() const override { return volume_bg; }
    void VolumeBGM(float value) override;
    float VolumeEffect() const override { return volume_effect; }
    void VolumeEffect(float value) override;
    bool OpenEffectAudio() const override { return openEffectAudio; }
    void OpenEffectAudio(bool value) override;
    bool OpenBGMAudio() const override { return openBGM; }
    void OpenBGMAudio(bool value) override;

    void PlayEffect(const std::string& _effectPath) override;
    void PlayEffect(const std::shared_ptr<Engine::AudioClip>& _clip) override;
    void PlayBlockEffect(const std::string& _effectPath) override;
    void PlayBlockEffect(const std::shared_ptr<Engine::AudioClip>& _clip) override;
    void PlayBGM(const std::shared_ptr<Engine::AudioClip>& _clip, bool _loop) override;
    void PlayBGM(const std::string& _bgmPath, bool _loop) override;
    void PlayBGMWithTween(const std::string& _bgmPath, bool _loop, float durationStartTime,
                          float durationEndTime) override;
    void PlayBGMWithTween(const std::optional<AudioSoundConfigItem>& _config, bool _loop, float durationStartTime,
                          float durationEndTime) override;
    void PauseBGM() override;
    void StopBGM() override;
    void RestartBGM() override;

    // The music source and the effect source (nullptr before creation).
    Engine::AudioSource* audioBackground() const;
    Engine::AudioSource* audioEffect() const;

    // A sound by file name from the bundle "audio" (see AudioConfig::AssetPaths),
    // kept once found; nullptr when it is not there.
    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& fileName);
    // The same, read afresh every time; nullptr when it is not there or the
    // bundle cannot be loaded (logged).
    static std::shared_ptr<Engine::AudioClip> FindClip(const std::string& fileName);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Loads a sound for playing; logs the missing-sound error.
    std::shared_ptr<Engine::AudioClip> ClipOrLog(const std::string& fileName);
    void PlayEffectClip(const std::shared_ptr<Engine::AudioClip>& clip, bool block);
    // Fades the music out, then starts `clip` from `startTime` and fades it up to `volume`.
    void CrossFade(std::shared_ptr<Engine::AudioClip> clip, bool loop, double startTime, float volume,
                   float durationStartTime, float durationEndTime);

    static inline AudioManager* s_Instance = nullptr;

    Engine::Ref<Engine::AudioSource> m_audioBackground;
    Engine::Ref<Engine::AudioSource> m_audioEffect;
    float volume_bg = 1.0f;
    float volume_effect = 1.0f;
    bool openEffectAudio = true;
    bool openBGM = true;
    std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>> m_clips;
};

}  // namespace Vantor
