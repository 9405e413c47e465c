#pragma once
// The backend for headless runs and machines without a sound device: voices
// are only clocks on the frame time, so a run's "is it still playing" answers
// depend on the frames stepped and nothing else. The mixer backend builds on
// it, which keeps both answering alike.

#include <unordered_map>

#include "engine/media/AudioBackend.h"
#include "engine/media/PlayClock.h"

namespace Engine {

class SilentAudioBackend : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    VoiceId Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Refresh(VoiceId) override {}
    size_t VoiceCount() const override { return voices_.size(); }

    // The volume a voice was last given (tests of fades); 0 for an unknown voice.
    float Volume(VoiceId voice) const;

protected:
    struct Voice {
        PlayClock clock;
        float volume;
        bool stream;
    };
    // The frame time voices are timed with: the current application's
    // unscaled time, 0 when there is none.
    static double Now();
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

private:
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace Engine
