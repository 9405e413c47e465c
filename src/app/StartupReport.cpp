#include "app/StartupReport.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

namespace App {
namespace {

std::chrono::steady_clock::time_point& MainStart() {
    static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// The process's start in seconds since boot: field 22 of /proc/self/stat, in
// clock ticks. The name in field 2 may hold spaces, so fields count from its ')'.
std::optional<double> ProcessStartSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // After the name come field 3 (state) ... field 22 (starttime).
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (perSecond <= 0) return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(perSecond);
}

}  // namespace

void StartupReport::MarkMain() { MainStart() = std::chrono::steady_clock::now(); }

double StartupReport::SecondsSinceMain() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - MainStart()).count();
}

double StartupReport::SecondsSinceProcessStart() {
    static const std::optional<double> startedAt = ProcessStartSinceBoot();
    timespec now{};
    if (!startedAt || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return SecondsSinceMain();
    const double sinceBoot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // Never less than the exact time since main, which the coarse tick may undercut.
    return std::max(sinceBoot - *startedAt, SecondsSinceMain());
}

StartupReport::StartupReport(std::ostream& out, bool drawOffscreen) : out_(out), drawOffscreen_(drawOffscreen) {
    if (drawOffscreen_) {
        surface_ = Engine::RenderSurface::CreateOffscreen(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
        if (surface_) renderer_ = std::make_unique<Engine::Renderer>(*surface_);
    }
}

StartupReport::~StartupReport() = default;

void StartupReport::AfterFrame(Engine::Application& app) {
    if (done_) return;
    if (renderer_) renderer_->Draw();
    const std::string scene = app.Scenes().ActiveSceneName();
    if (scene.empty() || std::find(reported_.begin(), reported_.end(), scene) != reported_.end()) return;
    reported_.push_back(scene);
    char line[200];
    std::snprintf(line, sizeof line, "startup: first %s frame drawn %.3f s after the process started (%.3f s after main)",
                  scene.c_str(), SecondsSinceProcessStart(), SecondsSinceMain());
    // Flushed at once: a bench reads the line as it comes.
    out_ << line << std::endl;
    if (scene == kLastScene) {
        done_ = true;
        renderer_.reset();
        surface_.reset();
    }
}

}  // namespace App
