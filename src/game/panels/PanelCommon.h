#pragma once
// Small pieces the game panels share: the rotating light behind a reward,
// the button sound, rewarded-ad readiness, coin sums that cannot wrap and
// the name and one-line description of a prop.

#include <string>

#include "engine/tween/Tween.h"

namespace Engine {
class TextLabel;
class Transform;
}

namespace PanelCommon {

// Seconds of one full turn of a panel's light.
inline constexpr float kLightTurnSeconds = 8.0f;
// The click sound of every panel button.
inline constexpr const char* kButtonSound = "Button.mp3";

// Turns the light about z to 360 degrees in 8 s, linear, endlessly. An empty
// handle without a light (the missing part is logged where it was looked up).
Engine::Tween StartLightRotation(Engine::Transform* light);
// Plays a sound effect through the audio manager, when there is one.
void PlaySound(const std::string& sound);
// Whether a rewarded video could be shown right now.
bool RewardedAdReady();
// a + b, held at the largest int instead of wrapping (a wrapped sum would be
// negative and the coin setter would drop the whole payout).
int AddClamped(int a, int b);
// The language keys of prop `prop`'s name and what it does ("Prop-Blast",
// "Prop-BlastDesc", ...); empty for a number that names no prop.
std::string PropNameKey(int prop);
std::string PropDescKey(int prop);
// Fills the labels (either may be missing) with prop `prop`'s name and
// description in the current language.
void ShowPropInfo(Engine::TextLabel* name, Engine::TextLabel* desc, int prop);

}  // namespace PanelCommon
