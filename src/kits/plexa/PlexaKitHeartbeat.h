#pragma once
// The ads kit's heartbeat: the event "heartbeat" with "passTime" (whole
// seconds since the program started) at once, then after waits of 10, 20,
// 40, 80, 160 and 320 seconds, then every 300 seconds for the rest of the
// run. The waits run on `mono` (the kit's kept object). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Routine.h"

namespace Plexa {

class PlexaKitHeartbeat {
public:
    int nextInterval = 10;
    int interval = 10;
    int maxInterval = 300;
    Engine::Ref<Engine::Component> mono;

    // Sends the first heartbeat now and schedules the rest on `host`.
    void Start(Engine::Component& host);
    // Heartbeats sent so far.
    int Beats() const { return beats_; }

private:
    void Beat();
    Engine::Routine Run();

    int beats_ = 0;
};

}  // namespace Plexa
