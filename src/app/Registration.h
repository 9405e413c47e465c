#pragma once
// The program's registration step: every layer's component types, managers
// and start-up hooks, installed once before the first scene.

namespace App {

struct RegistrationOptions {
    bool headless = false;
    bool keepPlatformLog = false;
};

void RegisterEverything(const RegistrationOptions& options);
// Orderly teardown of what registration opened (audio device, caches).
void UnregisterEverything();

}  // namespace App
