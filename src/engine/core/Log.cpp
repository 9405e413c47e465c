/*
 * Filters log lines by an atomic switch and hands them to one replaceable sink under a mutex.
 * Write and SetSink share that mutex, so a sink is not swapped while it is handling a line. Escape
 * is separate and touches no shared state: callers apply it to raw text before logging.
 */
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
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

// The length of the valid UTF-8 sequence starting at text[0] (2 to 4), or 0.
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t code = 0;
    // Leads C0 and C1 could start only overlong forms, and F5 upward would exceed U+10FFFF, so
    // they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // An overlong form spends more bytes than the code point needs: E0 80 AF decodes to 0x2F,
    // below 0x800, and is refused.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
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
    // The sink runs with the lock held and the mutex is not recursive, so a sink must not log or
    // call SetSink itself.
    std::lock_guard lock(SinkMutex());
    auto& sink = CurrentSink();
    if (sink) sink(level, message);
}

void Log::SetEnabled(bool enabled) { g_enabled.store(enabled, std::memory_order_relaxed); }
bool Log::Enabled() { return g_enabled.load(std::memory_order_relaxed); }

std::string Log::Escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    auto hex = [&](unsigned char c) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "\\x";
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0F];
    };
    for (size_t i = 0; i < raw.size();) {
        // A byte that fits no valid sequence is escaped alone and scanning resumes at the next
        // one: C3 41 becomes \xC3 followed by A.
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (size_t length = c >= 0x80 ? Utf8SequenceLength(raw.substr(i)) : 0; length > 0) {
            // U+0080 to U+009F (C2 80 to C2 9F) are controls too; some
            // terminals act on them.
            const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0;
            // Both bytes of a C1 control are written as hex, so C2 85 comes out as \xC2\x85.
            for (size_t k = 0; k < length; ++k) {
                if (c1) {
                    hex(static_cast<unsigned char>(raw[i + k]));
                } else {
                    out += raw[i + k];
                }
            }
            i += length;
        } else {
            hex(c);
            ++i;
        }
    }
    return out;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    // The old sink is moved out before the slot is refilled; an empty argument puts the stderr
    // sink back.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

}  // namespace Engine
