/*
 * Gives wall-clock seconds from the system clock or a replaceable function guarded by a mutex, and
 * elapsed time from the current Application.
 */
#include "engine/services/DeviceTime.h"

#include <chrono>
#include <mutex>

#include "engine/core/Application.h"

namespace Engine {
namespace {

struct Source {
    std::mutex mutex;
    std::function<std::int64_t()> override;
};

Source& TheSource() {
    static Source source;
    return source;
}

}  // namespace

std::int64_t DeviceTime::UnixSeconds() {
    {
        Source& source = TheSource();
        std::lock_guard lock(source.mutex);
        // Runs with the lock held, so the replacement must not call UnixSeconds or
        // OverrideUnixSeconds, which would lock the same mutex again.
        if (source.override) return source.override();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double DeviceTime::SinceStart() {
    Application* app = Application::TryCurrent();
    return app ? app->GetTime().UnscaledNow() : 0.0;
}

void DeviceTime::OverrideUnixSeconds(std::function<std::int64_t()> source) {
    Source& s = TheSource();
    std::lock_guard lock(s.mutex);
    s.override = std::move(source);
}

}  // namespace Engine
