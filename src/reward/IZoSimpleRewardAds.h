#pragma once

namespace Brisa {

// The rewarded-video wrapper as the game sees it.
class IZoSimpleRewardAds {
public:
    virtual ~IZoSimpleRewardAds() = default;
    // Whether a rewarded video is ready to show now.
    virtual bool HasReward() const = 0;
};

}  // namespace Brisa
