/*
 * Ties the PlexaKit type to its text name in the engine's component registry.
 */
#include "kits/plexa/PlexaKitRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "kits/plexa/PlexaKit.h"

namespace Plexa {

void RegisterPlexaKit() { Engine::ComponentRegistry::Register<PlexaKit>("PlexaKit"); }

}  // namespace Plexa
