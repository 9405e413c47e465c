#pragma once
// The back-off of the ad controllers after a failed load: wait
// 2^min(6, attempt) seconds (2, 4, 8, 16, 32, then 64), then load again.
// The wait runs on `mono` (the kit's kept object) on the main thread.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Plexa {

struct LoadRetry {
    // Seconds to wait after the `attempt`-th failure in a row.
    static double Delay(int attempt);
    // Runs `load` after that wait; nothing when `mono` is gone.
    static void Schedule(const Engine::Ref<Engine::Component>& mono, int attempt, std::function<void()> load);
};

}  // namespace Plexa
