/*
 * Logs a recurring event from an endless routine whose wait doubles up to a limit; Start sets the
 * interval and Beat updates it before each pause.
 */
#include "kits/plexa/PlexaKitHeartbeat.h"

#include <cmath>

#include "ads/PlexaKitEvent.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "kits/plexa/PlexaKit.h"

namespace Plexa {

void PlexaKitHeartbeat::Start(Engine::Component& host) {
    mono = &host;
    // Halved because Beat doubles it before the first wait: 10 / 2 = 5, then 10.
    nextInterval = interval / 2;
    Engine::Application::Current().Routines().Start(host, Run());
}

void PlexaKitHeartbeat::Beat() {
    ++beats_;
    const long passTime = static_cast<long>(std::floor(Engine::DeviceClock::SinceStart()));
    PlexaKit::Log(PlexaKitEvent::HEARTBEAT, {{"passTime", std::to_string(passTime)}});
    // 160 still doubles to 320; from there it becomes 300.
    nextInterval = nextInterval < maxInterval ? nextInterval * 2 : maxInterval;
}

Engine::Routine PlexaKitHeartbeat::Run() {
    while (true) {
        Beat();
        co_await Engine::Wait::Seconds(nextInterval);
    }
}

}  // namespace Plexa
