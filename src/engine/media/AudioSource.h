#pragma once
// A component that plays sounds: one clip of its own (Play / Pause / UnPause
// / Stop, optionally looping, from a chosen start time) and any number of
// overlapping one-shots. Playing its clip again, or giving it another clip,
// cuts off the clip it was playing; one-shots play on regardless. A source
// that is disabled (or on an inactive entity) is silent: it stops when it is
// disabled and ignores Play until enabled again; with PlayOnEnable it starts
// its clip each time it is enabled. The volume applies to its clip and its
// one-shots alike, also while they play.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/AudioBackend.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    // The source's own clip. A different clip stops the one playing.
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void Clip(std::shared_ptr<AudioClip> clip);
    // Whether its clip repeats; may change while playing.
    bool Loop() const { return loop_; }
    void Loop(bool loop);
    // 0 to 1 (clamped).
    float Volume() const { return volume_; }
    void Volume(float volume);
    // Play the clip whenever the source becomes enabled.
    bool PlayOnEnable() const { return playOnEnable_; }
    void PlayOnEnable(bool play) { playOnEnable_ = play; }
    // Play the clip on the single music stream (background music) rather
    // than on an effect channel. Takes effect at the next Play.
    bool Streamed() const { return streamed_; }
    void Streamed(bool streamed) { streamed_ = streamed; }

    // Starts the clip from the start time (see Time), cutting off any
    // earlier play of it. Nothing happens without a clip or while disabled.
    void Play();
    // Freezes the clip and the one-shots where they are.
    void Pause();
    // Goes on from where Pause froze them.
    void UnPause();
    // Ends the clip and the one-shots; the start time goes back to 0.
    void Stop();
    // The clip is sounding: played, not paused, not at its end.
    bool IsPlaying() const;
    // Paused (and not stopped since).
    bool IsPaused() const;
    // Seconds into the clip. Set while playing or paused it seeks; set while
    // stopped it is where the next Play starts.
    double Time() const;
    void Time(double seconds);

    // Plays `clip` once over whatever the source is playing, at the source's
    // volume times `volumeScale`. Ignored while disabled.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // One-shots still sounding.
    size_t PlayingOneShots() const;

    // The voice of its clip in the backend (0 when it has none), for checks
    // of what reached the output.
    VoiceId ClipVoice() const { return voice_; }

    void SerializeFields(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    void StopClipVoice();
    void StopAll();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnEnable_ = false;
    bool streamed_ = false;
    bool paused_ = false;
    double startTime_ = 0;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
