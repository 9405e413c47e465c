#pragma once
// Coins paid on the field: a coin blast where they come from and a coin fly
// from there into the HUD's coin icon, which credits them on arrival. Shared
// by the reel-in's settlement and the level-end bonus.

#include <optional>

#include "engine/core/Math.h"
#include "game/level/OreData.h"

class CoinPayout {
public:
    // The blast at `worldPosition` under the game canvas's effect layer, and
    // a fly `dropLayoutUnits` below the blast carrying `ore` (none: the
    // hooks-left bonus). Whatever is missing (effect manager, templates,
    // HUD) is skipped with a log line.
    static void Pay(Engine::Vec3 worldPosition, std::optional<OreData> ore, float dropLayoutUnits = 0);
};
