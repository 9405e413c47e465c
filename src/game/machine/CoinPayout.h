#pragma once
// Coins paid on the field: a coin blast where they come from and a coin fly
// from there into the HUD's coin icon, which credits them on arrival. Shared
// by the reel-in's settlement, prop 1 and the level-end bonus.

#include "engine/core/Math.h"

namespace Engine {
class Entity;
}
#include "game/level/OreData.h"

class MoneyFly;

class CoinPayout {
public:
    // A paid ore: the blast at `worldPosition` under the game canvas's effect
    // layer and a fly `dropLayoutUnits` below it carrying the ore (it counts
    // Multiple x value when it arrives).
    static void PayOre(Engine::Vec3 worldPosition, const OreData& ore, float dropLayoutUnits);
    // The hooks-left bonus: the blast and a fly worth `coins`, an amount
    // fixed by the caller when the level ended.
    static void PayBonus(Engine::Vec3 worldPosition, int coins);
    // A coin fly at `worldPosition` under the HUD's coin icon, worth nothing
    // until the caller gives it an ore or a bonus; nullptr (logged) without
    // the HUD or the template. A fly whose amount would cover one still
    // showing rises above it, so every amount stays readable.
    static MoneyFly* LaunchFly(Engine::Vec3 worldPosition);

    // How far apart two amounts must be to be read apart (layout units).
    static constexpr float kAmountWidth = 200;
    static constexpr float kAmountHeight = 80;

private:
    // `worldPosition`, raised above the amounts of flies still showing under `icon`.
    static Engine::Vec3 ClearOfShownAmounts(Engine::Vec3 worldPosition, const Engine::Entity& icon);

    // The coin blast at `worldPosition`; where the fly should start (the
    // blast's own position, or the given one without effects).
    static Engine::Vec3 Blast(Engine::Vec3 worldPosition);
};
