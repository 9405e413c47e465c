#pragma once
// The settings the game's panels read and change, in one place: the current
// language, the audio manager's switches and volumes, and a vibration switch.

#include <string>

namespace Vantor {

class IGameSetting {
public:
    virtual ~IGameSetting() = default;

    // The language manager's current language ("English", ...).
    virtual std::string Language() const = 0;
    // The audio manager's music switch.
    virtual bool SwitchBGMAudio() const = 0;
    virtual void SwitchBGMAudio(bool value) = 0;
    // The audio manager's effects switch.
    virtual bool SwitchEffectAudio() const = 0;
    virtual void SwitchEffectAudio(bool value) = 0;
    // The audio manager's music volume (0 to 1).
    virtual float VolumeBGM() const = 0;
    virtual void VolumeBGM(float value) = 0;
    // The audio manager's effects volume (0 to 1).
    virtual float VolumeEffect() const = 0;
    virtual void VolumeEffect(float value) = 0;
    // A switch kept in memory only, off at every start; the switch the game
    // vibrates by is Visrator::IsOn.
    virtual bool SwitchVibration() const = 0;
    virtual void SwitchVibration(bool value) = 0;
    // Writes the settings store to its file.
    virtual void Save() = 0;
};

}  // namespace Vantor
