#pragma once

namespace Vantor {

// Registers the UI layer's component types with the engine, so templates can
// name them.
void RegisterUiLayerComponents();

// Registers the components, hands the UI and alert managers to GI and makes
// every scene's start set up its canvases. The app calls it once at start.
void InstallUiLayer();

}  // namespace Vantor
