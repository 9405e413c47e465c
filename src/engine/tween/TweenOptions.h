#pragma once
// Small option sets shared by tweens and their shortcuts.

#include <cstdint>

namespace Engine {

// What a tween does at the end of each loop but the last.
enum class LoopType : uint8_t {
    Restart,  // jumps back to the start value
    Yoyo,     // plays the next loop backwards
};

// How an angle tween travels to its target (degrees).
enum class RotateMode : uint8_t {
    Shortest,  // the shorter way round: 350 -> 10 turns +20
    Full,      // the whole difference: 350 -> 10 turns -340, 0 -> 720 spins twice
};

}  // namespace Engine
