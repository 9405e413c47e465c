#pragma once
// What the three wrappers and their listeners share: the music pause while a
// full-screen ad is on view, the adapter of the moment, and the rule for a
// requester that is gone when its callback comes.

#include <string>

#include "reward/PlayerHandle.h"

namespace Plexa {
class AdapterInterface;
}

namespace Brisa::AdWrapperSupport {

// The ads kit's adapter, or nullptr while there is no kit.
Plexa::AdapterInterface* Adapter();
// Pauses / resumes the background music (nothing without an audio manager).
void PauseMusic();
void ResumeMusic();
// Logs that `callback` of `wrapper` was dropped because its player is gone.
void LogDropped(const char* wrapper, const char* callback);
// Logs once per wrapper that there is no adapter to register with.
void LogNoAdapter(const char* wrapper);

// The player of `handle`; nullptr when none was set, or when it has been
// destroyed since its request (logged).
template <class I>
I* PlayerOrDrop(const PlayerHandle<I>& handle, const char* wrapper, const char* callback) {
    if (handle.IsGone()) {
        LogDropped(wrapper, callback);
        return nullptr;
    }
    return handle.Get();
}

}  // namespace Brisa::AdWrapperSupport
