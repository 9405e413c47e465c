#pragma once

namespace Engine {

// Registers "AudioSource" for templates.
void RegisterAudioComponents();

}  // namespace Engine
