/*
 * Starts a routine that sleeps for a growing, capped delay and then calls `load` once.
 */
#include "kits/plexa/LoadRetry.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"

namespace Plexa {
namespace {

Engine::Routine LoadAfter(double seconds, std::function<void()> load) {
    co_await Engine::Wait::Seconds(seconds);
    load();
}

}  // namespace

// Clamping caps the wait and keeps the shift in range: attempt 3 gives 8 seconds, attempt 9 is
// treated as 6 and gives 64.
double LoadRetry::Delay(int attempt) { return static_cast<double>(1 << std::clamp(attempt, 0, 6)); }

void LoadRetry::Schedule(const Engine::Ref<Engine::Component>& mono, int attempt, std::function<void()> load) {
    if (Engine::Component* host = mono.Get()) {
        Engine::Application::Current().Routines().Start(*host, LoadAfter(Delay(attempt), std::move(load)));
    }
}

}  // namespace Plexa
