/*
 * Exposes an audio source's volume to the tween system as a getter and setter pair, and starts
 * volume fades through it on the current manager, which then writes the volume as the tween runs.
 */
#include "engine/media/AudioTweens.h"

#include "engine/media/AudioSource.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

const TweenProperty<AudioSource, float> kAudioSourceVolume =
    MakeTweenProperty<AudioSource, float, [](const AudioSource& source) { return source.Volume(); },
                      [](AudioSource& source, float volume) { source.Volume(volume); }>();

namespace Tweens {

Tween FadeVolume(AudioSource& source, float to, float duration) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return {};
    return manager->To(source, kAudioSourceVolume, to, duration);
}

}  // namespace Tweens
}  // namespace Engine
