#include "game/panels/PanelCommon.h"

#include <limits>

#include "config/audio/IAudioManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/GI.h"
#include "game/SpecialOrePayout.h"
#include "reward/BrisaHub.h"

namespace PanelCommon {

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
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace PanelCommon
