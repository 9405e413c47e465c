#pragma once

// The numbers of one ore: coins paid, radius (hundreds of field units), mass
// (slows the reel-in) and type (1 to 10).
struct OreData {
    int value = 0;
    float radius = 0;
    float mass = 0;
    int type = 0;
};
