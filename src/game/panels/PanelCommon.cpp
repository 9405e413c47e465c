/*
 * Holds the stateless helpers behind the game's panels. Prop texts all start from PropNameKey,
 * whose empty result marks an unknown prop for PropDescKey and ShowPropInfo alike.
 */
#include "game/panels/PanelCommon.h"

#include <array>
#include <limits>

#include "config/audio/IAudioManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/GI.h"
#include "game/SpecialOrePayout.h"
#include "reward/BrisaHub.h"
#include "ui/node/LanguageText.h"

namespace PanelCommon {
namespace {

// The language keys of props 1 to 4 without the description's suffix.
constexpr std::array<const char*, 4> kPropKeys{"Prop-Blast", "Prop-Double", "Prop-GoldClaw", "Prop-ExtraHooks"};

}  // namespace

// MysteryPanel and RewardPanel drop the returned handle and stop the turn with KillAll on the same
// transform.
Engine::Tween StartLightRotation(Engine::Transform* light) {
    if (!light) return {};
    return Engine::Tweens::LocalRotateTo(*light, 360.0f, kLightTurnSeconds, Engine::RotateMode::Full)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1);
}

void PlaySound(const std::string& sound) { SpecialOrePayout::PlaySound(sound); }

bool RewardedAdReady() {
    Brisa::IZoSimpleRewardAds* ads = Brisa::BrisaHub::Instance().rewordAds;
    return ads && ads->HasReward();
}

int AddClamped(int a, int b) {
    // Added in long long, where two ints cannot overflow: 2147483647 + 1 gives 2147483648, which
    // is then held at 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::string PropNameKey(int prop) {
    // Prop 2 reads index 1, "Prop-Double"; 0 and 5 give an empty key.
    if (prop < 1 || prop > static_cast<int>(kPropKeys.size())) return {};
    return kPropKeys[static_cast<size_t>(prop - 1)];
}

std::string PropDescKey(int prop) {
    const std::string name = PropNameKey(prop);
    return name.empty() ? name : name + "Desc";
}

void ShowPropInfo(Engine::TextLabel* name, Engine::TextLabel* desc, int prop) {
    // An unknown prop leaves both labels with the text they had.
    if (PropNameKey(prop).empty()) return;
    if (name) Vantor::LanguageText::Apply(*name, PropNameKey(prop));
    if (desc) Vantor::LanguageText::Apply(*desc, PropDescKey(prop));
}

}  // namespace PanelCommon
