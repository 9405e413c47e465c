/*
 * Wires audio into start-up by handing over callbacks and type registrations; no manager is made
 * here.
 */
#include "config/audio/InstallAudio.h"

#include "config/audio/AudioManager.h"
#include "config/audio/AudioPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/media/AudioComponents.h"
#include "framework/GI.h"
#include "framework/GameLoader.h"

namespace Vantor {

void InstallAudio() {
    GameLoader::SetAudioManagerInstaller([](Engine::Entity& entity) { entity.AddComponent<AudioManager>(); });
    // The instance is looked up when the lambda runs, so this line needs no manager to exist yet.
    GI::ProvideAudioMgr([]() -> IAudioManager* { return AudioManager::Instance(); });
    Engine::RegisterAudioComponents();
    Engine::ComponentRegistry::Register<AudioManager>("AudioManager");
    Engine::ComponentRegistry::Register<AudioPlayer>("AudioPlayer");
}

}  // namespace Vantor
