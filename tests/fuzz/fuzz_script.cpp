// The headless runner's script parser (--script FILE).
//
// Checked: nothing crashes; a bad script gives a "line N: ..." error and no
// steps; a good one gives steps in line order whose values lie in their
// documented ranges.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/Script.h"

using App::ScriptStep;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::Text(data, size));
    const App::ScriptParseResult result = App::ParseScript(text);

    if (!result.error.empty()) {
        FUZZ_CHECK(result.error.starts_with("line "));
        FUZZ_CHECK(result.script.steps.empty());
        return 0;
    }
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 1;
    for (const ScriptStep& step : result.script.steps) {
        FUZZ_CHECK(step.line >= previous && step.line <= lines);
        previous = step.line;
        switch (step.kind) {
            case ScriptStep::Kind::At:
            case ScriptStep::Kind::After:
                FUZZ_CHECK(std::isfinite(step.seconds) && step.seconds >= 0);
                break;
            case ScriptStep::Kind::TapAt:
                FUZZ_CHECK(step.x >= 0 && step.x <= 1080 && step.y >= 0 && step.y <= 2340);
                break;
            case ScriptStep::Kind::Wait:
            case ScriptStep::Kind::Click:
            case ScriptStep::Kind::Screenshot:
            case ScriptStep::Kind::State:
                FUZZ_CHECK(!step.text.empty());
                break;
            case ScriptStep::Kind::Tap:
            case ScriptStep::Kind::Pause:
            case ScriptStep::Kind::Resume:
            case ScriptStep::Kind::Quit:
                break;
        }
    }
    return 0;
}
