#pragma once

namespace Vantor {

// Makes start-up give the "AudioManager" object its manager, hands the
// manager to GI::AudioMgr and registers the audio component types for
// templates. The app calls it once, before the first scene starts.
void InstallAudio();

}  // namespace Vantor
