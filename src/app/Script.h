#pragma once
// Headless scripts: one step a line, run in order. Before each frame every
// step that is due runs, in order; a step that is not due holds back the
// ones after it.
//
//   at S [STEP]     due when the time is S seconds or later
//   after S         due S seconds after the previous step ran
//   wait PATH       due when PATH names an active object not marked for destruction
//   tap | tap X Y   a tap on the field's centre / at layout coordinates
//                   (1080 x 2340, origin top-left, y down)
//   click PATH      a tap on the centre of that object's screen rectangle
//   pause | resume  the app's notices
//   quit            ends the run
//   screenshot FILE | state FILE   written after the frame completes
//   clock +S        moves the device clock S seconds forward, no frames run
//   open PATH [N]   opens the panel template PATH on the main canvas, with the
//                   whole number N as its parameter (pictures of panels that
//                   play reaches only later); a collect dialog takes N as a
//                   sample grant of N hundredths by video
//
// '#' starts a comment line; blank lines are skipped. PATH and FILE are the
// rest of the line, trimmed (names may contain blanks). A line may hold at
// most kMaxScriptLineLength characters.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct ScriptStep {
    enum class Kind { At, After, Wait, Tap, TapAt, Click, Pause, Resume, Quit, Screenshot, State, Clock, Open };
    Kind kind;
    int line = 0;         // 1-based line in the file
    double seconds = 0;   // At, After, Clock
    float x = 0, y = 0;   // TapAt, layout coordinates
    std::string text;     // Wait / Click path, Screenshot / State file, Open template
    std::optional<int> parameter;  // Open
};

struct Script {
    std::vector<ScriptStep> steps;
};

struct ScriptParseResult {
    Script script;
    std::string error;  // "line N: MESSAGE", empty on success
};

// The longest line a script may have; a longer one is an error of its line.
inline constexpr size_t kMaxScriptLineLength = 4096;

// Parses a whole script text. Pure: it reads nothing but `text` and touches
// no global state, so it can be called on any input (the first bad line ends
// the parse with its error and no steps).
ScriptParseResult ParseScript(const std::string& text);

}  // namespace App
