#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

std::atomic<bool> g_enabled{true};

// Lines may come from worker threads (the save writer logs its failures).
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

void DefaultSink(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(SinkMutex());
    auto& sink = CurrentSink();
    if (sink) sink(level, message);
}

void Log::SetEnabled(bool enabled) { g_enabled.store(enabled, std::memory_order_relaxed); }
bool Log::Enabled() { return g_enabled.load(std::memory_order_relaxed); }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

}  // namespace Engine
