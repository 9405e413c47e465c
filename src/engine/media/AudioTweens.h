#pragma once
// Volume fades for audio sources on TweenManager::Current(). A fade is bound
// to its source: it ends silently when the source is destroyed, and
// KillTarget(source.Id()) stops it. Without a current manager it returns an
// empty handle.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperty.h"

namespace Engine {

class AudioSource;

// The volume of an audio source, for tweens of any kind.
extern const TweenProperty<AudioSource, float> kAudioSourceVolume;

namespace Tweens {

// Fades the source's volume from where it is to `to` (0 to 1).
Tween FadeVolume(AudioSource& source, float to, float duration);

}  // namespace Tweens
}  // namespace Engine
