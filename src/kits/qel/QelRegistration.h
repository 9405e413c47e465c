#pragma once
// Registers the kit's component type under the name its template uses
// ("QelSdk"). Calling it again is harmless.

namespace Qel {
void RegisterQelSdk();
}
