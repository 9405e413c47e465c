#pragma once
// The hub of the reward kits. It brings up the ads kit (its object from the
// template "Load/PlexaKit"). Until the economy lands it holds a facade that
// reports the cash-reward kit as not initialised and a rewarded-ad wrapper
// with no ad, so every cash feature stays off and video buttons stay
// unclickable.

#include <memory>

#include "reward/IQelPPAds.h"
#include "reward/IZoSimpleRewardAds.h"

namespace Brisa {

class BrisaHub {
public:
    static BrisaHub& Instance();

    const char* version = "max3.0_2021.03.23";
    IZoSimpleRewardAds* rewordAds = nullptr;
    IQelPPAds* PPAds = nullptr;

private:
    BrisaHub();
    std::unique_ptr<IZoSimpleRewardAds> rewardAdsImpl_;
    std::unique_ptr<IQelPPAds> ppAdsImpl_;
};

}  // namespace Brisa
