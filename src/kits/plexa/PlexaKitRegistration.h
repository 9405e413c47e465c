#pragma once
// Registers the ads kit's component type under the name its template uses
// ("PlexaKit"). Calling it again is harmless.

namespace Plexa {
void RegisterPlexaKit();
}
