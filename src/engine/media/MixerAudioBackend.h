#pragma once
// The sound device through SDL_mixer. Effect voices play decoded chunks on
// mixer channels (any number at once, up to the channel count); the stream
// voice plays on SDL_mixer's music stream. Timing answers come from the
// frame clock like the silent backend's; Refresh brings the device in line
// with it (loops started part-way, looping switched off while playing), and
// a voice never touches a channel or the stream once a later voice has it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/SilentAudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace Engine {

class MixerAudioBackend : public SilentAudioBackend {
public:
    // Opens the default sound device; nullptr (with the reason in `why`)
    // when SDL's audio or the mixer cannot start.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& why);
    ~MixerAudioBackend() override;

    bool IsSilent() const override { return false; }
    VoiceId Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    void Refresh(VoiceId voice) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& DriverName() const { return driver_; }

private:
    struct Output {
        std::shared_ptr<const AudioClip> clip;  // keeps the bytes a stream reads from
        int channel = -1;                       // effect channel, -1 for the stream
        Mix_Chunk* partial = nullptr;           // the tail of the clip when started part-way
        _Mix_Music* music = nullptr;
        bool stream = false;
        bool deviceLoops = false;               // the device repeats it by itself
    };

    MixerAudioBackend(int frequency, int bytesPerFrame, std::string driver);
    Mix_Chunk* Decoded(const std::shared_ptr<const AudioClip>& clip);
    // Puts the voice's sound on the device from `seconds` on.
    bool Launch(VoiceId voice, Output& out, double seconds, bool loop);
    void Relaunch(VoiceId voice, Output& out, bool nearStartIsStart);
    void Halt(VoiceId voice, Output& out);
    void Release(Output& out);
    // Frees the outputs of stopped voices whose last sound has played out.
    void ReleaseDrained();
    void ApplyVolume(VoiceId voice, const Output& out);
    // The channel or stream is still this voice's (not taken by a later one).
    bool OwnsDevice(VoiceId voice, const Output& out) const;
    bool DeviceSounding(VoiceId voice, const Output& out) const;

    int frequency_;
    int bytesPerFrame_;
    std::string driver_;
    std::unordered_map<VoiceId, Output> outputs_;
    std::vector<VoiceId> channelOwner_;  // channel -> voice playing on it
    std::vector<std::pair<VoiceId, Output>> draining_;
    VoiceId streamOwner_ = 0;
    std::vector<std::pair<std::weak_ptr<const AudioClip>, Mix_Chunk*>> decoded_;
};

}  // namespace Engine
