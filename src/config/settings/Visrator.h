#pragma once
// Short vibrations on the player's device, behind the player's switch. The
// switch lives in the settings file under "visratorIsOnKey" ("True"/"False"),
// so it survives restarts; a first run switches vibration on and saves that.
// Main thread only.

#include <cstdint>

namespace Vantor {

class Visrator {
public:
    // Kinds of sound-linked vibration; they all vibrate alike for now.
    enum class Style { Default = 0, Style1519 = 1, Style1520 = 2, Style1521 = 3 };

    // The settings key of the switch.
    static constexpr const char* IsOnKey = "visratorIsOnKey";
    // Lengths above this are taken as a mistake and cut to it (milliseconds).
    static constexpr std::int64_t MaxLength = 10'000;

    // The one instance, made at first use.
    static Visrator& Instance();
    // Reads the switch from the settings file, storing "on" when it is
    // not there yet (tests make their own instances to stand for a restart).
    Visrator();

    bool IsOn() const { return Visrator_IsOn; }
    // Stores and saves the switch, then uses it.
    void IsOn(bool value);

    // When on: vibrates for Intensity × 60 (truncated); the reel-in of an ore
    // uses intensity 1. A negative or non-finite intensity vibrates nothing.
    void SetVibrator(float Intensity);
    // When on: the fixed short vibration of 60; the style is not used.
    void SoundVibrator(Style style);
    // When on: the platform's default vibration.
    void EngineVibrator();

private:
    bool Visrator_IsOn = true;
};

}  // namespace Vantor
