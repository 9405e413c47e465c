#pragma once
// Collects platform log lines for the life of the object, so tests can check
// the lines a fault produces and keep the output quiet. Lines may come from any
// thread (the archive writer, the HTTP worker, the server): every read takes a
// snapshot under the same lock the sink writes with.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace TestSupport {

class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        wasEnabled_ = Engine::Log::Enabled();
        Engine::Log::SetEnabled(true);
        previous_ = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() {
        Engine::Log::SetSink(previous_);
        Engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: a writer thread may add lines while the caller walks these.
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(part) != std::string::npos; });
    }
    // The texts of the lines at `level`, in order.
    std::vector<std::string> Texts(Engine::LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> texts;
        for (const Line& l : lines_) {
            if (l.level == level) texts.push_back(l.text);
        }
        return texts;
    }
    std::vector<std::string> Errors() const { return Texts(Engine::LogLevel::Error); }
    size_t Count(Engine::LogLevel level) const {
        std::lock_guard lock(mutex_);
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    Engine::Log::Sink previous_;
    bool wasEnabled_ = true;
};

}  // namespace TestSupport
