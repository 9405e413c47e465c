/*
 * Ties the name "AudioSource" to its component class, so templates can refer to it.
 */
#include "engine/media/AudioComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/media/AudioSource.h"

namespace Engine {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace Engine
