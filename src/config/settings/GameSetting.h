#pragma once
// IGameSetting over the managers in GI. Before the audio manager exists
// (it is made with the first scene) its switches read as off and its volumes
// as 0, and writes are dropped with a warning; before the language manager is
// provided the language reads as the device's.

#include "config/settings/IGameSetting.h"

namespace Vantor {

class IAudioManager;

class GameSetting : public IGameSetting {
public:
    // The one instance (GI::Settings()).
    static GameSetting& Instance();

    std::string Language() const override;
    bool SwitchBGMAudio() const override;
    void SwitchBGMAudio(bool value) override;
    bool SwitchEffectAudio() const override;
    void SwitchEffectAudio(bool value) override;
    float VolumeBGM() const override;
    void VolumeBGM(float value) override;
    float VolumeEffect() const override;
    void VolumeEffect(float value) override;
    bool SwitchVibration() const override { return m_switchVibration; }
    void SwitchVibration(bool value) override { m_switchVibration = value; }
    void Save() override;

private:
    // The audio manager, or nullptr (with a warning when `forWrite`).
    static IAudioManager* Audio(bool forWrite);

    bool m_switchVibration = false;
};

}  // namespace Vantor
