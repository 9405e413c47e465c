#pragma once
// What a game object implements to ask for rewarded videos: the kit's listener of
// that kind; the wrapper forwards each callback of the ad it asked for.

#include "kits/plexa/PlexaKitListeners.h"

namespace Brisa {

class IRewardedAdsPlayer : public Plexa::PlexaKitRewardedVideoListener {};

}  // namespace Brisa
