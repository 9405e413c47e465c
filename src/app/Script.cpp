#include "app/Script.h"
#include "app/NumberText.h"

#include <cmath>
#include <sstream>
#include <string_view>

namespace App {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` is the remainder, trimmed. Views only:
// a long line is never copied word by word.
std::string_view FirstWord(std::string_view line, std::string_view& rest) {
    size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) {
        rest = {};
        return line;
    }
    rest = Trim(line.substr(space + 1));
    return line.substr(0, space);
}

// What a step's parser gets: its word, the rest of the line and the step to
// fill (kind and line already set by the caller for the common case).
struct StepText {
    std::string_view word;
    std::string_view rest;
    ScriptStep& step;
};

std::string Word(const StepText& t) { return std::string(t.word); }

// "WORD S": one time in seconds >= 0.
std::string ParseSeconds(StepText& t) {
    std::string_view extra;
    std::string_view value = FirstWord(t.rest, extra);
    double s = 0;
    if (!ParseNumber(std::string(value), s) || s < 0) return Word(t) + " needs a time in seconds >= 0";
    if (!extra.empty()) return Word(t) + " takes one value";
    t.step.seconds = s;
    return {};
}

std::string ParseText(StepText& t, const char* what) {
    if (t.rest.empty()) return Word(t) + " needs " + what;
    t.step.text = std::string(t.rest);
    return {};
}

std::string ParseBare(StepText& t) {
    if (!t.rest.empty()) return Word(t) + " takes no value";
    return {};
}

// "clock +S": moves the device clock S >= 0 seconds forward.
std::string ParseClock(StepText& t) {
    double s = 0;
    if (t.rest.size() < 2 || t.rest[0] != '+' || !ParseNumber(std::string(t.rest.substr(1)), s) || s < 0) {
        return "clock needs +S, a number of seconds >= 0";
    }
    t.step.seconds = s;
    return {};
}

// "open PATH [N]": a panel template, and a whole number after it as its parameter.
std::string ParseOpen(StepText& t) {
    if (t.rest.empty()) return "open needs a template path";
    t.step.text = std::string(t.rest);
    const size_t space = t.rest.find_last_of(" \t");
    double number = 0;
    if (space != std::string_view::npos && ParseNumber(std::string(t.rest.substr(space + 1)), number) &&
        number == std::floor(number) && std::abs(number) < 1e9) {
        t.step.text = std::string(Trim(t.rest.substr(0, space)));
        t.step.parameter = static_cast<int>(number);
    }
    return {};
}

std::string ParseTap(StepText& t) {
    if (t.rest.empty()) return {};
    std::istringstream in{std::string(t.rest)};
    std::string xs, ys, extra;
    in >> xs >> ys >> extra;
    double x = 0, y = 0;
    if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !extra.empty()) return "tap needs no value or two coordinates X Y";
    if (x < 0 || x > 1080 || y < 0 || y > 2340) return "tap X Y must lie within 1080 x 2340";
    t.step.kind = ScriptStep::Kind::TapAt;
    t.step.x = static_cast<float>(x);
    t.step.y = static_cast<float>(y);
    return {};
}

// One entry per step word: the kind it makes and how its arguments are read
// (a parser may change the kind, as "tap X Y" does). New steps go here.
struct StepSyntax {
    std::string_view word;
    ScriptStep::Kind kind;
    std::string (*parse)(StepText&);
};

constexpr StepSyntax kSteps[] = {
    {"after", ScriptStep::Kind::After, ParseSeconds},
    {"wait", ScriptStep::Kind::Wait, [](StepText& t) { return ParseText(t, "a path"); }},
    {"click", ScriptStep::Kind::Click, [](StepText& t) { return ParseText(t, "a path"); }},
    {"screenshot", ScriptStep::Kind::Screenshot, [](StepText& t) { return ParseText(t, "a file"); }},
    {"state", ScriptStep::Kind::State, [](StepText& t) { return ParseText(t, "a file"); }},
    {"pause", ScriptStep::Kind::Pause, ParseBare},
    {"resume", ScriptStep::Kind::Resume, ParseBare},
    {"quit", ScriptStep::Kind::Quit, ParseBare},
    {"tap", ScriptStep::Kind::Tap, ParseTap},
    {"clock", ScriptStep::Kind::Clock, ParseClock},
    {"open", ScriptStep::Kind::Open, ParseOpen},
};

// Parses one line into `out`; empty error on success. "at S STEP" is read as
// a loop, one "at S" prefix after the other, so any number of them costs no
// stack and no copies.
std::string ParseLine(std::string_view line, int number, std::vector<ScriptStep>& out) {
    for (;;) {
        std::string_view rest;
        const std::string_view word = FirstWord(line, rest);
        ScriptStep step{};
        step.line = number;
        if (word == "at") {
            // The time is the next word; whatever follows is a step of its own.
            std::string_view after;
            const std::string_view value = FirstWord(rest, after);
            double s = 0;
            if (!ParseNumber(std::string(value), s) || s < 0) return "at needs a time in seconds >= 0";
            step.kind = ScriptStep::Kind::At;
            step.seconds = s;
            out.push_back(step);
            if (after.empty()) return {};
            line = after;
            continue;
        }
        for (const StepSyntax& syntax : kSteps) {
            if (syntax.word != word) continue;
            step.kind = syntax.kind;
            StepText text{word, rest, step};
            std::string error = syntax.parse(text);
            if (error.empty()) out.push_back(std::move(step));
            return error;
        }
        return "unknown step '" + std::string(word) + "'";
    }
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string error;
        if (raw.size() > kMaxScriptLineLength) {
            error = "longer than " + std::to_string(kMaxScriptLineLength) + " characters";
        } else {
            std::string_view line = Trim(raw);
            if (line.empty() || line[0] == '#') continue;
            error = ParseLine(line, number, result.script.steps);
        }
        if (!error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + error;
            result.script.steps.clear();
            return result;
        }
    }
    return result;
}

}  // namespace App
