/*
 * Forwards the wrappers' common needs to the ads kit, the audio manager and the framework log,
 * fetching the adapter or audio manager anew at each call instead of keeping a pointer.
 */
#include "ads/wrappers/AdWrapperSupport.h"

#include "config/audio/IAudioManager.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "kits/plexa/AdapterInterface.h"

namespace Brisa::AdWrapperSupport {

Plexa::AdapterInterface* Adapter() { return Plexa::PlexaKitAd::Instance(); }

void PauseMusic() {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->PauseBGM();
}

void ResumeMusic() {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->RestartBGM();
}

void LogDropped(const char* wrapper, const char* callback) {
    // The name becomes a std::string first because two C strings cannot be joined with +.
    Vantor::VantorFrameworkLog::Warning(std::string(wrapper) + ": " + callback +
                                        " dropped, the player that asked for the ad has been destroyed");
}

void LogNoAdapter(const char* wrapper) {
    Vantor::VantorFrameworkLog::Warning(std::string(wrapper) + ": the ads kit has no adapter, so no ads for now");
}

}  // namespace Brisa::AdWrapperSupport
