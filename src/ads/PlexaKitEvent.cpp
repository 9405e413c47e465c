/*
 * Builds the log items for an ad's load, failed load, show and click. The four builders share
 * AddAdFacts for the mediation type, unit and ad type. Show and click start from CallbackParams,
 * which flattens what the network reported, while a failed load adds its code and message.
 * PlexaKitLogItem::Create then joins the parameters to the event name.
 */
#include "ads/PlexaKitEvent.h"

#include "ads/CallbackInfo.h"
#include "ads/PlexaKitMediation.h"

namespace Plexa {
namespace {

void AddAdFacts(PlexaKitParams& params, PlexaKitAdType adtype, const std::string& unitId) {
    params["mediationType"] = PlexaKitMediation::TYPE;
    params["unitId"] = unitId;
    params["adtype"] = PlexaKitAdTypeName(adtype);
}

}  // namespace

const char* PlexaKitAdTypeName(PlexaKitAdType type) {
    switch (type) {
        case PlexaKitAdType::reward: return PlexaKitEvent::AD_TYPE_REWARD;
        case PlexaKitAdType::interstitial: return PlexaKitEvent::AD_TYPE_INTERSTITIAL;
        case PlexaKitAdType::banner: return PlexaKitEvent::AD_TYPE_BANNER;
    }
    return PlexaKitEvent::AD_TYPE_REWARD;
}

// No callback info gives empty parameters, so show and click still carry the common ad facts.
PlexaKitParams PlexaKitEvent::CallbackParams(const CallbackInfo* info) {
    if (!info) return {};
    // Starts from a copy of the network's further facts, so the three fixed keys below win over
    // entries of the same name.
    PlexaKitParams params = info->GetAdditionInfo();
    params["network_firm_id"] = std::to_string(info->GetNetworkFirmId());
    params["adsource_id"] = std::to_string(info->GetAdSourceId());
    params["network_placement_id"] = info->GetNetworkPlacement();
    return params;
}

PlexaKitLogItem PlexaKitEvent::BuildAdLoad(PlexaKitAdType adtype, const std::string& unitId) {
    PlexaKitParams params;
    AddAdFacts(params, adtype, unitId);
    return PlexaKitLogItem::Create(AD_LOAD, params);
}

PlexaKitLogItem PlexaKitEvent::BuildAdLoadFail(PlexaKitAdType adtype, const std::string& unitId, const std::string& code,
                                               const std::string& message) {
    PlexaKitParams params;
    AddAdFacts(params, adtype, unitId);
    params["code"] = code;
    params["message"] = message;
    return PlexaKitLogItem::Create(AD_LOAD_FAIL, params);
}

PlexaKitLogItem PlexaKitEvent::BuildAdShow(PlexaKitAdType adtype, const std::string& unitId, const CallbackInfo* info) {
    PlexaKitParams params = CallbackParams(info);
    // Added after the callback's parameters on purpose: should the network report a "unitId" of
    // its own, the one passed in replaces it. BuildAdClick keeps the same order.
    AddAdFacts(params, adtype, unitId);
    return PlexaKitLogItem::Create(AD_SHOW, params);
}

PlexaKitLogItem PlexaKitEvent::BuildAdClick(PlexaKitAdType adtype, const std::string& unitId, const CallbackInfo* info) {
    PlexaKitParams params = CallbackParams(info);
    AddAdFacts(params, adtype, unitId);
    return PlexaKitLogItem::Create(AD_CLICK, params);
}

}  // namespace Plexa
