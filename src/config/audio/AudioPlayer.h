#pragma once
// Plays one clip looping on a given source with an optional gentle start
// (the volume rises over fixBeginDuration) and gentle stop (it falls over
// fixEndDuration, then the source stops). The clip is the sound named like
// the player's object, from the bundle "audio". Fades run up to the music
// volume of the audio manager (full volume without one).

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Engine {
class AudioSource;
}

namespace Vantor {

class AudioPlayer : public Engine::Component {
public:
    enum class State { Over = 0, Begin = 1, Normal = 2, End = 3 };

    static constexpr double fixBeginDuration = 1.0;
    static constexpr double fixEndDuration = 0.6;

    // Loads the clip named like this object, loops and plays it on `source`
    // and enters Begin.
    void Init(Engine::AudioSource* source);
    // Whether the next start (the current one, in Begin) fades in.
    void SetStart(bool _bGently);
    // Starts the stop: fades out first when gentle, then Over.
    void SetStop(bool _bGently);
    // Over, then playing again from Begin.
    void Reset();
    // Over: the source stops and forgets its clip.
    void Destroy();
    // The source exists and plays.
    bool isPlaying() const;
    State state() const { return m_state; }

protected:
    void Update() override;

private:
    void EnterOver();
    float FullVolume() const;
    static double Now();

    Engine::Ref<Engine::AudioSource> m_source;
    State m_state = State::Over;
    bool m_bGentlyStart = false;
    bool m_bGentlyStop = false;
    // When the fade in and the fade out began (frame time), so a fade ends
    // on the frame its duration is reached.
    double m_beginClock = 0;
    double m_endClock = 0;
};

}  // namespace Vantor
