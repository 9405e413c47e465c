/*
 * Forwards the settings panels' reads and writes to the managers that GI holds, and keeps no copy
 * of language or audio values. The managers are asked for on each call, so one that appears later
 * is picked up without any set-up here. Audio access goes through one helper that also deals with
 * a missing manager.
 */
#include "config/settings/GameSetting.h"

#include "config/audio/IAudioManager.h"
#include "config/language/LanguageManager.h"
#include "config/settings/SettingData.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "framework/GI.h"

namespace Vantor {

GameSetting& GameSetting::Instance() {
    static GameSetting instance;
    return instance;
}

// Callers must handle nullptr in both modes. A read has a fallback and stays silent, while a lost
// write is worth a warning.
IAudioManager* GameSetting::Audio(bool forWrite) {
    IAudioManager* audio = GI::AudioMgr();
    if (!audio && forWrite) Engine::Log::Warning("GameSetting: no audio manager yet; the change is dropped");
    return audio;
}

std::string GameSetting::Language() const {
    if (ILanguageManager* language = GI::Language()) return language->CurLanguage();
    return Engine::Device::Language();
}

bool GameSetting::SwitchBGMAudio() const {
    IAudioManager* audio = Audio(false);
    return audio && audio->OpenBGMAudio();
}

void GameSetting::SwitchBGMAudio(bool value) {
    if (IAudioManager* audio = Audio(true)) audio->OpenBGMAudio(value);
}

bool GameSetting::SwitchEffectAudio() const {
    IAudioManager* audio = Audio(false);
    return audio && audio->OpenEffectAudio();
}

void GameSetting::SwitchEffectAudio(bool value) {
    if (IAudioManager* audio = Audio(true)) audio->OpenEffectAudio(value);
}

float GameSetting::VolumeBGM() const {
    IAudioManager* audio = Audio(false);
    return audio ? audio->VolumeBGM() : 0.0f;
}

void GameSetting::VolumeBGM(float value) {
    if (IAudioManager* audio = Audio(true)) audio->VolumeBGM(value);
}

float GameSetting::VolumeEffect() const {
    IAudioManager* audio = Audio(false);
    return audio ? audio->VolumeEffect() : 0.0f;
}

void GameSetting::VolumeEffect(float value) {
    if (IAudioManager* audio = Audio(true)) audio->VolumeEffect(value);
}

// Writes the whole SettingData map, so changes that other code made with Set are saved too.
void GameSetting::Save() { SettingData::Save(); }

}  // namespace Vantor
