/*
 * Plays music on one audio source and effects on another, under switches and volumes read from the
 * settings at creation. Requests by file name pass through ClipOrLog and the clip cache, then join
 * the path of requests that bring their own clip. Music starts either at once or through a
 * cross-fade whose second half runs from the completion callback of the first. Calls that start or
 * stop music first kill the fades on the music source, so that an old callback cannot act after
 * them. OnCreate has to run before anything can sound, since it adds both sources.
 */
#include "config/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "config/assets/IAssetsManager.h"
#include "config/audio/AudioConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioTweens.h"
#include "config/settings/SettingData.h"
#include "engine/tween/TweenManager.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {
namespace {

// The switches and volumes live in the settings file ("True"/"False", "0.8").
// A value that does not read back (a damaged file) counts as the default.
bool ReadSwitch(const char* key) {
    try {
        // A key that is not stored counts as on, the same as a value that fails to read.
        return !SettingData::ContainsKey(key) || SettingData::Get<bool>(key);
    } catch (const std::exception&) {
        return true;
    }
}

void SaveSwitch(const char* key, bool value) { SettingData::SetAndSave(key, value); }

float ReadVolume(const char* key) {
    try {
        const float value = SettingData::ContainsKey(key) ? SettingData::Get<float>(key) : AudioManager::kDefaultVolume;
        // A stored value can parse and still be NaN or infinite, which std::clamp would not turn
        // into a usable default.
        return std::isfinite(value) ? value : AudioManager::kDefaultVolume;
    } catch (const std::exception&) {
        return AudioManager::kDefaultVolume;
    }
}

void SaveVolume(const char* key, float value) { SettingData::SetAndSave(key, value); }

// Finite values are held to 0..1, so 1.7 becomes 1 and -0.2 becomes 0. NaN is tested first because
// std::clamp would let it through.
float ClampVolume(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

void KillFades(Engine::AudioSource& source) {
    // Fades are found by the source's id, so the fades on this source end together. Without a
    // tween manager there is nothing to kill.
    if (Engine::TweenManager* tweens = Engine::TweenManager::Current()) tweens->KillTarget(source.Id());
}

}  // namespace

AudioManager::~AudioManager() {
    // The comparison matters when another manager has taken over the pointer since: destroying the
    // older one must not clear it.
    if (s_Instance == this) s_Instance = nullptr;
}

void AudioManager::OnCreate() {
    s_Instance = this;
    Engine::Application::Current().Scenes().KeepAcrossLoads(GetEntity());

    auto* music = GetEntity().AddComponent<Engine::AudioSource>();
    music->Streamed(true);
    // Switching music back on starts the track again.
    music->PlayOnEnable(true);
    m_audioBackground = music;
    // The effect source plays only when asked.
    m_audioEffect = GetEntity().AddComponent<Engine::AudioSource>();

    // The music switch key alone tells whether settings were stored before. The other three may
    // still be absent, and the Read helpers then supply their defaults.
    if (SettingData::ContainsKey(switchBGMKey)) {
        openBGM = ReadSwitch(switchBGMKey);
        openEffectAudio = ReadSwitch(SwitchEffectAudioKey);
        // The sources must exist by now, because VolumeBGM passes the level on to the music
        // source. It also saves what it was given, so a damaged volume is replaced by 0.8 in the
        // settings.
        VolumeBGM(ReadVolume(bgmVolumeKey));
        VolumeEffect(ReadVolume(effectVolumeKey));
    } else {
        openBGM = true;
        openEffectAudio = true;
        VolumeBGM(kDefaultVolume);
        VolumeEffect(kDefaultVolume);
        SettingData::Set(switchBGMKey, true);
        SettingData::Set(SwitchEffectAudioKey, true);
        SettingData::Set(bgmVolumeKey, volume_bg);
        SettingData::Set(effectVolumeKey, volume_effect);
        SettingData::Save();
    }
    // Applied once the switch is known, so music that was left off starts out with its source
    // disabled.
    music->Enabled(openBGM);
}

void AudioManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

Engine::AudioSource* AudioManager::audioBackground() const { return m_audioBackground.Get(); }

Engine::AudioSource* AudioManager::audioEffect() const { return m_audioEffect.Get(); }

void AudioManager::VolumeBGM(float value) {
    volume_bg = ClampVolume(value);
    if (Engine::AudioSource* music = audioBackground()) music->Volume(volume_bg);
    SaveVolume(bgmVolumeKey, volume_bg);
}

void AudioManager::VolumeEffect(float value) {
    volume_effect = ClampVolume(value);
    // Only stored here. PlayEffectClip hands the level to the source at the next effect.
    SaveVolume(effectVolumeKey, volume_effect);
}

void AudioManager::OpenEffectAudio(bool value) {
    SaveSwitch(SwitchEffectAudioKey, value);
    // Gates later requests only; an effect that is already sounding is not stopped.
    openEffectAudio = value;
}

void AudioManager::OpenBGMAudio(bool value) {
    SaveSwitch(switchBGMKey, value);
    openBGM = value;
    if (Engine::AudioSource* music = audioBackground()) music->Enabled(value);
}

std::shared_ptr<Engine::AudioClip> AudioManager::FindClip(const std::string& fileName) {
    IAssetsManager* assets = GI::AssetMgr();
    if (!assets) return nullptr;
    for (const std::string& path : AudioConfig::AssetPaths(fileName)) {
        try {
            if (auto clip = assets->GetAudioClip(AudioConfig::AudioBundle, path)) return clip;
        } catch (const std::exception& e) {
            // Without its sounds the game still plays.
            Engine::Log::Error(std::string("audio: the bundle \"audio\" cannot be loaded: ") + e.what());
            // The search ends here because the remaining paths lie in the same bundle.
            return nullptr;
        }
    }
    return nullptr;
}

std::shared_ptr<Engine::AudioClip> AudioManager::LoadClip(const std::string& fileName) {
    if (auto cached = m_clips.find(fileName); cached != m_clips.end()) return cached->second;
    std::shared_ptr<Engine::AudioClip> clip = FindClip(fileName);
    // Only hits are kept. A missing sound is looked up again on the next request.
    if (clip) m_clips.emplace(fileName, clip);
    return clip;
}

std::shared_ptr<Engine::AudioClip> AudioManager::ClipOrLog(const std::string& fileName) {
    std::shared_ptr<Engine::AudioClip> clip = LoadClip(fileName);
    if (!clip) VantorFrameworkLog::Error("音效[{0}]未找到，请检测", AudioConfig::AssetPath(fileName));
    return clip;
}

void AudioManager::PlayEffectClip(const std::shared_ptr<Engine::AudioClip>& clip, bool block) {
    Engine::AudioSource* effect = audioEffect();
    if (!effect) return;
    effect->Volume(volume_effect);
    // A blocking effect becomes the source's own clip, so the next blocking one takes its place.
    // Other effects are handed over for a single play without setting the clip.
    if (block) {
        effect->Clip(clip);
        effect->Play();
    } else {
        effect->PlayOneShot(clip);
    }
}

void AudioManager::PlayEffect(const std::string& _effectPath) {
    // Tested before loading, so with effects switched off no clip is read and no missing sound is
    // logged.
    if (!openEffectAudio || _effectPath.empty()) return;
    if (auto clip = ClipOrLog(_effectPath)) PlayEffectClip(clip, false);
}

void AudioManager::PlayEffect(const std::shared_ptr<Engine::AudioClip>& _clip) {
    if (!openEffectAudio) return;
    if (!_clip) {
        VantorFrameworkLog::Error("音效_clip为 null，请检测");
        return;
    }
    PlayEffectClip(_clip, false);
}

void AudioManager::PlayBlockEffect(const std::string& _effectPath) {
    if (!openEffectAudio || _effectPath.empty()) return;
    if (auto clip = ClipOrLog(_effectPath)) PlayEffectClip(clip, true);
}

void AudioManager::PlayBlockEffect(const std::shared_ptr<Engine::AudioClip>& _clip) {
    if (!openEffectAudio) return;
    if (!_clip) {
        VantorFrameworkLog::Error("音效_clip为 null，请检测");
        return;
    }
    PlayEffectClip(_clip, true);
}

// The music switch is not consulted: a disabled source still receives the track, which gives
// OpenBGMAudio(true) something to start.
void AudioManager::PlayBGM(const std::shared_ptr<Engine::AudioClip>& _clip, bool _loop) {
    Engine::AudioSource* music = audioBackground();
    if (!music) return;
    if (!_clip) {
        VantorFrameworkLog::Error("音效_clip为 null，请检测");
        return;
    }
    // A cross-fade still under way would otherwise replace this music when it ends.
    KillFades(*music);
    // A killed fade can leave the source at any level on its way, so the music volume is set
    // again.
    music->Volume(volume_bg);
    music->Clip(_clip);
    music->Loop(_loop);
    music->Play();
}

void AudioManager::PlayBGM(const std::string& _bgmPath, bool _loop) {
    if (_bgmPath.empty()) return;
    if (auto clip = ClipOrLog(_bgmPath)) PlayBGM(clip, _loop);
}

// Despite the parameter order, durationEndTime comes first: it times the fade-out of the old
// music, and durationStartTime then times the fade-in of the new.
void AudioManager::CrossFade(std::shared_ptr<Engine::AudioClip> clip, bool loop, double startTime, float volume,
                             float durationStartTime, float durationEndTime) {
    Engine::AudioSource* music = audioBackground();
    if (!music) return;
    // The latest request wins: an earlier fade must not start its music later.
    KillFades(*music);
    // The callback runs later, when the manager or its source may be gone. It therefore holds a
    // Ref and checks both instead of keeping a raw pointer.
    Engine::Ref<AudioManager> self(this);
    Engine::Tweens::FadeVolume(*music, 0.0f, durationEndTime)
        .SetEase(Engine::Ease::InOutQuad)
        .OnComplete([self, clip = std::move(clip), loop, startTime, volume, durationStartTime] {
            AudioManager* manager = self.Get();
            Engine::AudioSource* source = manager ? manager->audioBackground() : nullptr;
            if (!source) return;
            // Starts the new clip from silence even if VolumeBGM changed the level during the
            // fade-out.
            source->Volume(0.0f);
            source->Clip(clip);
            source->Loop(loop);
            source->Time(startTime);
            source->Play();
            Engine::Tweens::FadeVolume(*source, volume, durationStartTime).SetEase(Engine::Ease::InOutQuad);
        });
}

void AudioManager::PlayBGMWithTween(const std::string& _bgmPath, bool _loop, float durationStartTime,
                                    float durationEndTime) {
    if (_bgmPath.empty()) return;
    if (auto clip = ClipOrLog(_bgmPath)) CrossFade(clip, _loop, 0.0, volume_bg, durationStartTime, durationEndTime);
}

void AudioManager::PlayBGMWithTween(const std::optional<AudioSoundConfigItem>& _config, bool _loop,
                                    float durationStartTime, float durationEndTime) {
    if (!_config || _config->path.empty()) return;
    auto clip = ClipOrLog(_config->path);
    if (!clip) return;
    // The row's volume replaces the player's music volume, except that muted music stays muted.
    // With volume_bg 0.5 a row of 0.9 fades up to 0.9; with volume_bg 0 the target is 0.
    const float target = volume_bg == 0.0f ? 0.0f : ClampVolume(_config->volume);
    CrossFade(clip, _loop, _config->startTime, target, durationStartTime, durationEndTime);
}

void AudioManager::PauseBGM() {
    if (Engine::AudioSource* music = audioBackground()) music->Pause();
}

void AudioManager::StopBGM() {
    if (Engine::AudioSource* music = audioBackground()) {
        // Without this, stopping during a fade-out would let its callback start the next track.
        KillFades(*music);
        music->Stop();
    }
}

void AudioManager::RestartBGM() {
    if (!openBGM) return;
    if (Engine::AudioSource* music = audioBackground()) music->Play();
}

}  // namespace Vantor
