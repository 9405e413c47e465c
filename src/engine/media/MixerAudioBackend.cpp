#include "engine/media/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"

namespace Engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kEffectChannels = 24;
constexpr double kLoopSnapSeconds = 0.1;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // A driver that plays nowhere is no device; opening the mixer on it and
    // closing it again costs a buffer period of waiting at start-up.
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && (std::string_view(driver) == "dummy" ||
                                                                     std::string_view(driver) == "disk")) {
        why = std::string("SDL audio driver '") + driver + "' plays nowhere";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no codec; OGG is optional
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        why = std::string("mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = kFrequency, channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kEffectChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, bytesPerFrame, driver ? driver : ""));
}

MixerAudioBackend::MixerAudioBackend(int frequency, int bytesPerFrame, std::string driver)
    : frequency_(frequency), bytesPerFrame_(bytesPerFrame), driver_(std::move(driver)),
      channelOwner_(kEffectChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, out] : outputs_) Release(out);
    for (auto& [id, out] : draining_) Release(out);
    outputs_.clear();
    draining_.clear();
    for (auto& entry : decoded_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Decoded(const std::shared_ptr<const AudioClip>& clip) {
    // A clip nobody holds any more has no voice, live or draining, so
    // nothing plays its chunk.
    std::erase_if(decoded_, [](auto& entry) {
        if (!entry.first.expired()) return false;
        if (entry.second) Mix_FreeChunk(entry.second);
        return true;
    });
    for (auto& entry : decoded_) {
        if (entry.first.lock() == clip) return entry.second;
    }
    const auto& bytes = clip->Bytes();
    Mix_Chunk* chunk = bytes.empty()
        ? nullptr
        : Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    // A failure is remembered too, so a broken clip is reported once.
    if (!chunk) Log::Error("audio: cannot decode '" + clip->Name() + "': " + Mix_GetError());
    decoded_.emplace_back(clip, chunk);
    return chunk;
}

bool MixerAudioBackend::Launch(VoiceId voice, Output& out, double seconds, bool loop) {
    out.deviceLoops = false;
    if (out.stream) {
        if (!out.music) {
            const auto& bytes = out.clip->Bytes();
            out.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (!out.music) {
                Log::Error("audio: cannot stream '" + out.clip->Name() + "': " + Mix_GetError());
                return false;
            }
        }
        if (Mix_FadeInMusicPos(out.music, loop ? -1 : 0, 0, seconds) != 0) {
            Log::Error("audio: cannot play '" + out.clip->Name() + "': " + Mix_GetError());
            return false;
        }
        streamOwner_ = voice;
        out.deviceLoops = loop;
        return true;
    }
    Mix_Chunk* chunk = Decoded(out.clip);
    if (!chunk) return false;
    if (out.partial) {
        Mix_FreeChunk(out.partial);  // its channel was halted or has ended
        out.partial = nullptr;
    }
    const Uint32 offset = static_cast<Uint32>(std::max(0.0, seconds) * frequency_) * static_cast<Uint32>(bytesPerFrame_);
    Mix_Chunk* play = chunk;
    int loops = loop ? -1 : 0;
    if (offset > 0) {
        if (offset >= chunk->alen) return true;  // at the very end: nothing left to sound
        // SDL_mixer has no seek for chunks: play the tail, and Refresh goes
        // on with whole loops once it has ended.
        out.partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        play = out.partial;
        loops = 0;
    }
    const int channel = play ? Mix_PlayChannel(-1, play, loops) : -1;
    if (channel < 0) {
        Log::Warning("audio: no free channel for '" + out.clip->Name() + "'");
        return false;
    }
    if (static_cast<size_t>(channel) >= channelOwner_.size()) channelOwner_.resize(static_cast<size_t>(channel) + 1, 0);
    channelOwner_[static_cast<size_t>(channel)] = voice;
    out.channel = channel;
    out.deviceLoops = loops < 0;
    return true;
}

bool MixerAudioBackend::OwnsDevice(VoiceId voice, const Output& out) const {
    if (out.stream) return streamOwner_ == voice;
    return out.channel >= 0 && channelOwner_[static_cast<size_t>(out.channel)] == voice;
}

bool MixerAudioBackend::DeviceSounding(VoiceId voice, const Output& out) const {
    if (!OwnsDevice(voice, out)) return false;
    return out.stream ? Mix_PlayingMusic() != 0 : Mix_Playing(out.channel) != 0;
}

void MixerAudioBackend::Halt(VoiceId voice, Output& out) {
    if (!OwnsDevice(voice, out)) return;
    if (out.stream) {
        Mix_HaltMusic();
        streamOwner_ = 0;
    } else {
        Mix_HaltChannel(out.channel);
        channelOwner_[static_cast<size_t>(out.channel)] = 0;
    }
}

void MixerAudioBackend::Release(Output& out) {
    if (out.partial) Mix_FreeChunk(out.partial);
    if (out.music) Mix_FreeMusic(out.music);
    out.partial = nullptr;
    out.music = nullptr;
}

void MixerAudioBackend::Relaunch(VoiceId voice, Output& out, bool nearStartIsStart) {
    Halt(voice, out);
    const Voice* v = Find(voice);
    if (!v) return;
    double position = v->clock.Position(Now());
    // The device runs a few milliseconds behind the clock: a loop whose pass
    // just ended starts whole again instead of from a sliver past its start.
    if (nearStartIsStart && position < kLoopSnapSeconds) position = 0;
    if (!Launch(voice, out, position, v->clock.Loop())) return;
    ApplyVolume(voice, out);
    if (v->clock.Paused()) out.stream ? Mix_PauseMusic() : Mix_Pause(out.channel);
}

void MixerAudioBackend::ApplyVolume(VoiceId voice, const Output& out) {
    const Voice* v = Find(voice);
    if (!v || !OwnsDevice(voice, out)) return;
    if (out.stream) {
        Mix_VolumeMusic(MixerVolume(v->volume));
    } else {
        Mix_Volume(out.channel, MixerVolume(v->volume));
    }
}

VoiceId MixerAudioBackend::Start(const VoiceRequest& request) {
    if (!request.clip) return 0;
    ReleaseDrained();
    if (request.stream && streamOwner_) Stop(streamOwner_);
    const VoiceId id = SilentAudioBackend::Start(request);
    if (!id) return 0;
    Output out;
    out.clip = request.clip;
    out.stream = request.stream;
    if (!Launch(id, out, request.startAt, request.loop)) {
        Release(out);
        SilentAudioBackend::Stop(id);
        return 0;
    }
    auto& stored = outputs_[id] = out;
    ApplyVolume(id, stored);
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (auto it = outputs_.find(voice); it != outputs_.end()) {
        Output& out = it->second;
        const Voice* v = Find(voice);
        if (v && !out.stream && v->clock.Finished(Now()) && !out.deviceLoops && DeviceSounding(voice, out)) {
            // Ended by the clock, still sounding its last milliseconds: let it
            // play out, keeping its chunk alive until the channel is done.
            draining_.emplace_back(voice, std::move(out));
        } else {
            Halt(voice, out);
            Release(out);
        }
        outputs_.erase(it);
    }
    SilentAudioBackend::Stop(voice);
}

void MixerAudioBackend::ReleaseDrained() {
    std::erase_if(draining_, [this](auto& entry) {
        if (DeviceSounding(entry.first, entry.second)) return false;
        Release(entry.second);
        return true;
    });
}

void MixerAudioBackend::Pause(VoiceId voice) {
    SilentAudioBackend::Pause(voice);
    auto it = outputs_.find(voice);
    if (it == outputs_.end() || !OwnsDevice(voice, it->second)) return;
    it->second.stream ? Mix_PauseMusic() : Mix_Pause(it->second.channel);
}

void MixerAudioBackend::Resume(VoiceId voice) {
    SilentAudioBackend::Resume(voice);
    auto it = outputs_.find(voice);
    if (it == outputs_.end() || !OwnsDevice(voice, it->second)) return;
    it->second.stream ? Mix_ResumeMusic() : Mix_Resume(it->second.channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    SilentAudioBackend::SetVolume(voice, volume);
    if (auto it = outputs_.find(voice); it != outputs_.end()) ApplyVolume(voice, it->second);
}

void MixerAudioBackend::SetLoop(VoiceId voice, bool loop) {
    // The device follows at the next Refresh: a pass that should now be the
    // last is halted when the clock says it ended; a one-shot that should
    // now loop is started again.
    SilentAudioBackend::SetLoop(voice, loop);
}

void MixerAudioBackend::Seek(VoiceId voice, double seconds) {
    SilentAudioBackend::Seek(voice, seconds);
    auto it = outputs_.find(voice);
    if (it == outputs_.end()) return;
    Output& out = it->second;
    if (out.stream && OwnsDevice(voice, out)) {
        if (const Voice* v = Find(voice)) Mix_SetMusicPosition(v->clock.Position(Now()));
        return;
    }
    Relaunch(voice, out, false);
}

void MixerAudioBackend::Refresh(VoiceId voice) {
    auto it = outputs_.find(voice);
    const Voice* v = Find(voice);
    if (it == outputs_.end() || !v || v->clock.Paused()) return;
    Output& out = it->second;
    const bool sounding = DeviceSounding(voice, out);
    if (v->clock.Finished(Now())) {
        // Only a device still looping is cut: a one-shot is left to play out
        // the last few milliseconds the device runs behind the clock.
        if (sounding && out.deviceLoops) Halt(voice, out);
        return;
    }
    // A tail that was started part-way has ended, or a one-shot was switched
    // to looping: go on with whole passes.
    if (v->clock.Loop() && !sounding) Relaunch(voice, out, true);
}

}  // namespace Engine
