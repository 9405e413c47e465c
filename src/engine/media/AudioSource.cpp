/*
 * Drives one voice for the source's own clip and a list of one-shot voices, in whichever backend
 * AudioSystem currently provides. Voices are held only as ids, and the source has to give each one
 * back with Stop: when it is replaced, when the source is disabled or destroyed, or, for
 * one-shots, when Update finds them ended. A clip that has ended keeps its voice until the next
 * Play, clip change or stop. The single flag paused_ covers the clip and the one-shots together.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSystem.h"

namespace Engine {
namespace {
AudioBackend& Output() { return AudioSystem::Backend(); }
}  // namespace

AudioSource::~AudioSource() { StopAll(); }

void AudioSource::Clip(std::shared_ptr<AudioClip> clip) {
    // Giving the source the clip it already has must not cut off its playing.
    if (clip == clip_) return;
    StopClipVoice();
    clip_ = std::move(clip);
}

void AudioSource::Loop(bool loop) {
    loop_ = loop;
    if (voice_) Output().SetLoop(voice_, loop);
}

void AudioSource::Volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) Output().SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale so its volume can be worked out again: source volume 0.5
    // and scale 0.8 give 0.4.
    for (const OneShot& shot : oneShots_) Output().SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    // Not Stop, which would also end the one-shots and reset the start time read below.
    StopClipVoice();
    VoiceRequest request;
    request.clip = clip_;
    request.startAt = startTime_;
    request.loop = loop_;
    request.volume = volume_;
    request.stream = streamed_;
    voice_ = Output().Start(request);
    // A start time serves one play; the next begins at 0 unless Time sets it again.
    startTime_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_) Output().Pause(voice_);
    for (const OneShot& shot : oneShots_) Output().Pause(shot.voice);
    // Pausing a source that has no voices leaves it unpaused.
    paused_ = voice_ != 0 || !oneShots_.empty();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    if (voice_) Output().Resume(voice_);
    for (const OneShot& shot : oneShots_) Output().Resume(shot.voice);
    paused_ = false;
}

void AudioSource::Stop() {
    StopAll();
    startTime_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ && Output().IsPlaying(voice_); }

bool AudioSource::IsPaused() const { return paused_; }

// An ended voice does not count as a position, so the start time for the next Play is returned
// instead.
double AudioSource::Time() const {
    if (voice_ && (Output().IsPlaying(voice_) || Output().IsPaused(voice_))) return Output().Position(voice_);
    return startTime_;
}

void AudioSource::Time(double seconds) {
    seconds = std::max(0.0, seconds);
    if (voice_ && (Output().IsPlaying(voice_) || Output().IsPaused(voice_))) {
        Output().Seek(voice_, seconds);
    } else {
        startTime_ = seconds;
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    const float scale = std::max(0.0f, volumeScale);
    VoiceRequest request;
    request.clip = std::move(clip);
    request.volume = volume_ * scale;
    // A voice of 0 did not start and is not kept.
    if (VoiceId voice = Output().Start(request)) oneShots_.push_back({voice, scale});
}

size_t AudioSource::PlayingOneShots() const {
    return static_cast<size_t>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                             [](const OneShot& shot) { return Output().IsPlaying(shot.voice); }));
}

void AudioSource::SerializeFields(Fields& fields) {
    fields("loop", loop_);
    fields("volume", volume_);
    fields("playOnEnable", playOnEnable_);
    fields("streamed", streamed_);
    // Reading writes the field directly, past the clamp in Volume.
    if (fields.Reading()) volume_ = std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnEnable_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (voice_) Output().Refresh(voice_);
    // Ended one-shots give their voices back; paused ones are kept.
    std::erase_if(oneShots_, [](const OneShot& shot) {
        AudioBackend& out = Output();
        if (out.IsPlaying(shot.voice) || out.IsPaused(shot.voice)) {
            out.Refresh(shot.voice);
            return false;
        }
        // The backend counts a finished voice until it is stopped, so dropping the id alone would
        // leave it there for good.
        out.Stop(shot.voice);
        return true;
    });
}

void AudioSource::StopClipVoice() {
    if (voice_) Output().Stop(voice_);
    voice_ = 0;
    // One-shots may still be paused, and UnPause does nothing once the flag is cleared.
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::StopAll() {
    StopClipVoice();
    for (const OneShot& shot : oneShots_) Output().Stop(shot.voice);
    oneShots_.clear();
    paused_ = false;
}

}  // namespace Engine
