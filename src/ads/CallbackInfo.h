#pragma once
// What the mediation service tells about a shown or clicked ad, as the ads
// kit hands it to its listeners (and they to the game, untouched).

#include <string>

#include "ads/PlexaKitLogItem.h"

namespace Engine {
struct AdInfo;
}

namespace Plexa {

class CallbackInfo {
public:
    CallbackInfo() = default;
    explicit CallbackInfo(const Engine::AdInfo& info);

    int GetNetworkFirmId() const { return networkFirmId_; }
    int GetAdSourceId() const { return adSourceId_; }
    const std::string& GetNetworkPlacement() const { return networkPlacement_; }
    // The network's further facts.
    const PlexaKitParams& GetAdditionInfo() const { return addition_; }

private:
    int networkFirmId_ = 0;
    int adSourceId_ = 0;
    std::string networkPlacement_;
    PlexaKitParams addition_;
};

}  // namespace Plexa
