#pragma once
// The platform log: three levels and one global on/off switch. Start-up turns
// it off for release play; the desktop front end can keep it on.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // The global switch. When off, nothing reaches the sink.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Where lines go (stderr by default). Tests install a capturing sink.
    // Returns the previous sink so it can be restored.
    static Sink SetSink(Sink sink);

    // Text from outside (the bytes of a damaged file, say) made safe for a
    // log line: printable ASCII and valid UTF-8 stay as they are; control
    // characters, DEL, C1 controls and bytes that are not valid UTF-8 become
    // \xNN (\n, \r, \t for those three), and a backslash becomes \\.
    static std::string Escape(std::string_view raw);
};

}  // namespace Engine
