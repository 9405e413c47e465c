/*
 * Plays voices as entries in a map, each holding a clock, a volume and a stream flag, with no
 * sound made. Start hands out an id, and the other calls look the voice up by it and give its
 * clock the current frame time, so positions and endings are worked out when asked, not updated
 * per frame. Calls that change an unknown id do nothing, and queries answer false or 0 for it. A
 * voice that has run out stays in the map until Stop, or a new stream in the case of a stream
 * voice, removes it.
 */
#include "engine/media/SilentAudioBackend.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/media/AudioClip.h"

namespace Engine {
namespace {
// Shared by every backend of the process, so an id never names a voice of
// another backend after the backend is switched.
VoiceId g_nextVoice = 1;
}  // namespace

double SilentAudioBackend::Now() {
    Application* app = Application::TryCurrent();
    return app ? app->GetTime().UnscaledNow() : 0.0;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId SilentAudioBackend::Start(const VoiceRequest& request) {
    // 0 means no voice was started; the id counter begins at 1 to keep it apart.
    if (!request.clip) return 0;
    const VoiceId id = g_nextVoice++;
    if (request.stream) {
        // One music stream: a new stream voice replaces the one playing.
        std::erase_if(voices_, [](const auto& entry) { return entry.second.stream; });
    }
    voices_.emplace(id, Voice{PlayClock(request.clip->Length(), request.loop, Now(), request.startAt),
                              std::clamp(request.volume, 0.0f, 1.0f), request.stream});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->clock.Pause(Now());
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->clock.Resume(Now());
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->clock.SetLoop(Now(), loop);
}

void SilentAudioBackend::Seek(VoiceId voice, double seconds) {
    if (Voice* v = Find(voice)) v->clock.Seek(Now(), seconds);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    // False covers an unknown id, a paused voice and one that has run out; IsPaused singles out
    // the paused one.
    return v && !v->clock.Paused() && !v->clock.Finished(Now());
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->clock.Paused();
}

double SilentAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->clock.Position(Now()) : 0.0;
}

float SilentAudioBackend::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

}  // namespace Engine
