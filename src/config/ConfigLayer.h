#pragma once

namespace Vantor {

// Hands the configuration layer's managers to GI and installs its start-up
// hooks (the table loading on first use of GI). The app calls it once at
// start, before anything uses GI.
void InstallConfigLayer();

}  // namespace Vantor
