#pragma once
// What an audio source asks of the sound output: voices, each one clip
// playing once or looping, started, paused, resumed, moved and stopped by id.
// Effects play on mixer channels, any number at once; a voice started as a
// stream plays on the single music stream instead, which a later stream
// takes over. Every backend times its voices with the frame clock (see
// PlayClock), so playing / finished / position read the same on a device
// and in a silent run. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// Names one voice; ids are never reused in a process, 0 names none.
using VoiceId = uint64_t;

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    double startAt = 0;   // seconds into the clip
    bool loop = false;
    float volume = 1;     // 0 to 1
    bool stream = false;  // on the music stream rather than an effect channel
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // True when nothing reaches a sound device.
    virtual bool IsSilent() const = 0;
    // Starts a voice; 0 when it could not start (nothing to play).
    virtual VoiceId Start(const VoiceRequest& request) = 0;
    // Ends a voice and forgets it; an unknown id is ignored, as by the calls below.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;
    // Sounding now: known, not paused and not at its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for an unknown voice.
    virtual double Position(VoiceId voice) const = 0;
    // Once per frame for each voice a source owns: lets the device catch up
    // with the clock (restart a loop, end a voice whose looping was switched off).
    virtual void Refresh(VoiceId voice) = 0;
    // Voices started and not stopped yet, finished ones included.
    virtual size_t VoiceCount() const = 0;
};

}  // namespace Engine
