/*
 * Drives one looping sound through the states Begin, Normal, End and Over. Init starts the source
 * and enters Begin; Update then works out the volume from the time since the recorded clock and
 * moves the state on. SetStop only records the request, so even an abrupt stop takes effect in the
 * next Update. SetStart belongs before Init, which already uses the flag to choose the first
 * volume.
 */
#include "config/audio/AudioPlayer.h"

#include <algorithm>

#include "config/audio/AudioConfig.h"
#include "config/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {
namespace {
// Frame times are exact; this absorbs the rounding of a decimal duration.
constexpr double kFrameTolerance = 1e-9;
}  // namespace

void AudioPlayer::Init(Engine::AudioSource* source) {
    m_source = source;
    // Without a source the state is left alone, so a Reset whose source is gone ends in Over.
    if (!source) return;
    auto clip = AudioManager::FindClip(GetEntity().Name());
    if (!clip) VantorFrameworkLog::Error("音效[{0}]未找到，请检测", AudioConfig::AssetPath(GetEntity().Name()));
    source->Clip(clip);
    source->Loop(true);
    // A gentle start is silent from the outset, so nothing is heard at full volume before the
    // first Update.
    source->Volume(m_bGentlyStart ? 0.0f : FullVolume());
    source->Play();
    m_beginClock = Now();
    m_state = State::Begin;
}

void AudioPlayer::SetStart(bool _bGently) { m_bGentlyStart = _bGently; }

void AudioPlayer::SetStop(bool _bGently) {
    m_bGentlyStop = _bGently;
    m_endClock = Now();
    m_state = State::End;
}

void AudioPlayer::Reset() {
    EnterOver();
    Init(m_source.Get());
}

void AudioPlayer::Destroy() { EnterOver(); }

bool AudioPlayer::isPlaying() const {
    Engine::AudioSource* source = m_source.Get();
    return source && source->IsPlaying();
}

// Unscaled time keeps the fades at their real length when the game is slowed or paused through its
// time scale.
double AudioPlayer::Now() { return Engine::Application::Current().GetTime().UnscaledNow(); }

float AudioPlayer::FullVolume() const {
    AudioManager* manager = AudioManager::Instance();
    // Asked for on each fade frame, so a fade follows a change of the music volume while it runs.
    return manager ? manager->VolumeBGM() : 1.0f;
}

void AudioPlayer::EnterOver() {
    if (Engine::AudioSource* source = m_source.Get()) {
        source->Stop();
        source->Clip(nullptr);
    }
    m_beginClock = 0;
    m_endClock = 0;
    m_state = State::Over;
}

void AudioPlayer::Update() {
    Engine::AudioSource* source = m_source.Get();
    switch (m_state) {
        case State::Begin: {
            if (!m_bGentlyStart) {
                if (source) source->Volume(FullVolume());
                m_state = State::Normal;
                break;
            }
            // The cap keeps a late frame from overshooting. At 0.25 s of the 1.0 s fade and a
            // music volume of 0.8, the source gets 0.2.
            const double part = std::min(1.0, (Now() - m_beginClock) / fixBeginDuration);
            if (source) source->Volume(FullVolume() * static_cast<float>(part));
            if (part >= 1.0 - kFrameTolerance) m_state = State::Normal;
            break;
        }
        case State::End: {
            if (!m_bGentlyStop) {
                EnterOver();
                break;
            }
            const double part = std::min(1.0, (Now() - m_endClock) / fixEndDuration);
            // The mirror of the start: 0.3 s into the 0.6 s fade, part is 0.5 and a full volume of
            // 0.8 gives 0.4.
            if (source) source->Volume(FullVolume() * static_cast<float>(1.0 - part));
            if (part >= 1.0 - kFrameTolerance) EnterOver();
            break;
        }
        case State::Normal:
        case State::Over:
            break;
    }
}

}  // namespace Vantor
