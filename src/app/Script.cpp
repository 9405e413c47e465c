#include "app/Script.h"
#include "app/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace App {
namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` is the remainder, trimmed.
std::string FirstWord(const std::string& line, std::string& rest) {
    size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) {
        rest.clear();
        return line;
    }
    rest = Trim(line.substr(space + 1));
    return line.substr(0, space);
}

// Parses one step (without the "at S" prefix); empty error on success.
std::string ParseStep(const std::string& line, int number, std::vector<ScriptStep>& out) {
    std::string rest;
    const std::string word = FirstWord(line, rest);
    ScriptStep step{};
    step.line = number;
    auto seconds = [&](ScriptStep::Kind kind) -> std::string {
        double s = 0;
        std::string arg;
        std::string value = FirstWord(rest, arg);
        if (!ParseNumber(value, s) || s < 0) return word + " needs a time in seconds >= 0";
        step.kind = kind;
        step.seconds = s;
        out.push_back(step);
        if (kind == ScriptStep::Kind::At && !arg.empty()) return ParseStep(arg, number, out);
        if (!arg.empty()) return word + " takes one value";
        return {};
    };
    auto textArg = [&](ScriptStep::Kind kind, const char* what) -> std::string {
        if (rest.empty()) return word + " needs " + what;
        step.kind = kind;
        step.text = rest;
        out.push_back(step);
        return {};
    };
    auto bare = [&](ScriptStep::Kind kind) -> std::string {
        if (!rest.empty()) return word + " takes no value";
        step.kind = kind;
        out.push_back(step);
        return {};
    };

    if (word == "at") return seconds(ScriptStep::Kind::At);
    if (word == "after") return seconds(ScriptStep::Kind::After);
    if (word == "wait") return textArg(ScriptStep::Kind::Wait, "a path");
    if (word == "click") return textArg(ScriptStep::Kind::Click, "a path");
    if (word == "screenshot") return textArg(ScriptStep::Kind::Screenshot, "a file");
    if (word == "state") return textArg(ScriptStep::Kind::State, "a file");
    if (word == "pause") return bare(ScriptStep::Kind::Pause);
    if (word == "resume") return bare(ScriptStep::Kind::Resume);
    if (word == "quit") return bare(ScriptStep::Kind::Quit);
    if (word == "open") {
        if (rest.empty()) return "open needs a template path";
        step.kind = ScriptStep::Kind::Open;
        step.text = rest;
        // A whole number after the path is the panel's parameter.
        const size_t space = rest.find_last_of(" \t");
        double number = 0;
        if (space != std::string::npos && ParseNumber(rest.substr(space + 1), number) && number == std::floor(number) &&
            std::abs(number) < 1e9) {
            step.text = Trim(rest.substr(0, space));
            step.parameter = static_cast<int>(number);
        }
        out.push_back(step);
        return {};
    }
    if (word == "tap") {
        if (rest.empty()) return bare(ScriptStep::Kind::Tap);
        std::istringstream in(rest);
        std::string xs, ys, extra;
        in >> xs >> ys >> extra;
        double x = 0, y = 0;
        if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !extra.empty()) return "tap needs no value or two coordinates X Y";
        if (x < 0 || x > 1080 || y < 0 || y > 2340) return "tap X Y must lie within 1080 x 2340";
        step.kind = ScriptStep::Kind::TapAt;
        step.x = static_cast<float>(x);
        step.y = static_cast<float>(y);
        out.push_back(step);
        return {};
    }
    return "unknown step '" + word + "'";
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string error = ParseStep(line, number, result.script.steps);
        if (!error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + error;
            result.script.steps.clear();
            return result;
        }
    }
    return result;
}

}  // namespace App
