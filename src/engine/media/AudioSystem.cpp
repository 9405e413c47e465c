/*
 * Decides where sound goes: to the mixer's device when a usable one opens, otherwise to a silent
 * backend. Backend always has one of the two to return, so callers can start voices before Init,
 * after Shutdown or without a device.
 */
#include "engine/media/AudioSystem.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/media/MixerAudioBackend.h"
#include "engine/media/SilentAudioBackend.h"

namespace Engine {
namespace {

struct State {
    SilentAudioBackend silent;
    std::unique_ptr<MixerAudioBackend> device;
    std::string silentReason = "not initialised";
    bool initialised = false;
};

// Built on first use, so a call made before Init finds a complete State.
State& state() {
    static State s;
    return s;
}

// SDL's "dummy" driver discards sound and "disk" writes it to a file, so both can open without
// anything being heard.
bool PlaysNowhere(const std::string& driver) { return driver == "dummy" || driver == "disk"; }

}  // namespace

void AudioSystem::Init(bool headless) {
    State& s = state();
    if (s.initialised) return;
    // Set before the outcome is known: a failed open is not tried again until Shutdown clears it.
    s.initialised = true;
    if (headless) {
        s.silentReason = "headless";
        return;
    }
    std::string why;
    auto device = MixerAudioBackend::Open(why);
    if (device && PlaysNowhere(device->DriverName())) {
        // The name has to be read before reset destroys the device.
        why = "SDL audio driver '" + device->DriverName() + "' plays nowhere";
        device.reset();
    }
    if (!device) {
        s.silentReason = why;
        Log::Warning("audio: no sound device (" + why + "); playing silently");
        return;
    }
    Log::Info("audio: sound device open (" + device->DriverName() + ")");
    s.silentReason.clear();
    s.device = std::move(device);
}

void AudioSystem::Shutdown() {
    State& s = state();
    // From here Backend returns the silent one, which ignores voice ids that the device gave out.
    s.device.reset();
    s.silentReason = "shut down";
    s.initialised = false;
}

AudioBackend& AudioSystem::Backend() {
    State& s = state();
    if (s.device) return *s.device;
    return s.silent;
}

bool AudioSystem::IsSilent() { return Backend().IsSilent(); }

const std::string& AudioSystem::SilentReason() { return state().silentReason; }

}  // namespace Engine
