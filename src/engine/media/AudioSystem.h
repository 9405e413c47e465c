#pragma once
// Chooses where sound goes, once, at program start: the sound device through
// SDL_mixer, or the silent backend. Until Init picks the device (and in every
// test) the silent backend is in use. Main thread only.

#include <string>

namespace Engine {

class AudioBackend;

class AudioSystem {
public:
    // Headless runs stay silent; otherwise opens the device and falls back to
    // silent (logged) when it cannot be opened or SDL's driver is one that
    // plays nowhere ("dummy", "disk"). A second call keeps the first choice.
    static void Init(bool headless);
    // Closes the device (voices still playing end) and goes back to silent.
    static void Shutdown();
    // The backend in use.
    static AudioBackend& Backend();
    // True while sound reaches no device.
    static bool IsSilent();
    // Why the last Init stayed silent ("headless", the device error, ...);
    // empty when the device is open.
    static const std::string& SilentReason();
};

}  // namespace Engine
