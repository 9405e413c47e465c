/*
 * Keeps one process-wide size and a revision that grows by one with each accepted change, so a
 * reader can compare a stored revision instead of the size.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    uint64_t revision = 1;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

Vec2 Screen::Size() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }
int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
uint64_t Screen::Revision() { return State().revision; }

void Screen::Size(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("screen size " + std::to_string(width) + " x " + std::to_string(height) + " ignored");
        return;
    }
    ScreenState& s = State();
    // Setting the same size again must not raise the revision, or readers would take it for a
    // resize.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.revision;
}

// Goes through Size, so the revision rises only if the size differs.
void Screen::Reset() { Size(kDefaultWidth, kDefaultHeight); }

}  // namespace Engine
