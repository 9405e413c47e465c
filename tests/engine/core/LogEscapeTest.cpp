// Bytes from a damaged file made safe for a log line.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// Runs a table of raw strings through Log::Escape and compares each result with the exact text a
// log line should show. Rows pair input that must pass unchanged with control characters,
// backslashes and malformed UTF-8, which must come out as visible escapes.
TEST(LogEscape, KeepsPrintableTextAndValidUtf8AndEscapesEverythingElse) {
    struct Case {
        const char* name;
        // Held as std::string because the NUL row passes an explicit length of 4; read as a plain
        // C string it would end after "a".
        std::string raw;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain text", "unknown type tag \"OreData\"", "unknown type tag \"OreData\""},
        {"valid UTF-8", "读档失败! ü €", "读档失败! ü €"},
        {"terminal escape", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"line breaks and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
        {"backslash", "C:\\x41", "C:\\\\x41"},
        {"C1 control (CSI)", "\xC2\x9B" "31m", "\\xC2\\x9B31m"},
        {"lone continuation and bad lead", "\x80\xFF", "\\x80\\xFF"},
        {"cut-off sequence at the end", "ok\xE2\x82", "ok\\xE2\\x82"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"UTF-16 surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"four-byte character", "\xF0\x9F\x92\x8E", "\xF0\x9F\x92\x8E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Escape(c.raw), c.escaped) << c.name;
    }
}

}  // namespace
}  // namespace Engine
