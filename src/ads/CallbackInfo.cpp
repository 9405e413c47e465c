/*
 * Copies an ad's facts out of Engine::AdInfo, so listeners can read them without holding on to
 * that object.
 */
#include "ads/CallbackInfo.h"

#include "engine/services/AdMediation.h"

namespace Plexa {

CallbackInfo::CallbackInfo(const Engine::AdInfo& info)
    : networkFirmId_(info.networkFirmId), adSourceId_(info.adSourceId), networkPlacement_(info.networkPlacement) {
    for (const auto& [key, value] : info.addition) addition_[key] = value;
}

}  // namespace Plexa
