#pragma once

// The play state of the current level.
enum class CurState { Play = 0, End = 1 };

inline const char* CurStateName(CurState s) { return s == CurState::Play ? "Play" : "End"; }
