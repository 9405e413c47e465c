#pragma once
// The one store of the claw game's tuning tables and the player's counters.
// The counter setters ignore values outside their range or equal to the
// current one; any other value is stored and announced with its event.

#include <array>
#include <string>

#include "game/data/CurState.h"

class DataManager {
public:
    // Made on first use, kept for the run.
    static DataManager& Instance();
    // Hands the instance to GI::Data.
    static void ProvideToGI();
    // Back to a fresh install's values (tests, and the debug key wipe).
    void ResetForTests();

    std::string Version = "1.0.0";
    std::array<int, 5> OreCountConfig{5, 6, 7, 8, 9};
    std::array<int, 5> OreWeightConfig{20, 40, 100, 80, 60};
    // Types 1 to 8 only; tokens (9, 10) are added by a fixed rule.
    std::array<int, 8> OreTypeWeightConfig{100, 100, 50, 50, 0, 0, 0, 50};
    std::array<int, 8> OreTypeLimitConfig{-1, -1, -1, 1, -1, -1, 1, 1};
    std::array<int, 10> OreValues{100, 10, 20, 50, 5, 10, 20, 0, 0, 0};
    std::array<float, 10> OreRadius{0.5f, 0.5f, 1.2f, 1.5f, 0.5f, 1.0f, 1.5f, 0.8f, 0.5f, 0.5f};
    std::array<float, 10> OreMass{0.4f, 0.8f, 1.6f, 2.4f, 0.8f, 1.6f, 2.4f, 1.6f, 1.6f, 1.6f};
    std::array<int, 4> propWeight{25, 25, 25, 25};
    std::array<int, 8> branch1{100, 100, 100, 100, 100, 100, 100, 100};
    std::array<int, 8> branch2{160, 80, 80, 80, 160, 80, 80, 80};
    std::array<int, 8> branch3{160, 80, 140, 20, 160, 80, 20, 140};
    ::CurState CurState = ::CurState::Play;
    float defaultSpeed = 10.0f;
    std::array<int, 4> levelMoney{500, 400, 300, 200};
    int ExchangeCount = 0;
    bool FreePP = true;
    bool FreeAM = true;
    int Multiple = 1;

    int Level() const { return level; }
    void Level(int value);  // >= 1, RefreshLevelEvent
    int Money() const { return money; }
    void Money(int value);  // >= 0, RefreshMoneyEvent
    int Prop1() const { return prop1; }
    void Prop1(int value);  // >= 0, RefreshPropEvent (all four)
    int Prop2() const { return prop2; }
    void Prop2(int value);
    int Prop3() const { return prop3; }
    void Prop3(int value);
    int Prop4() const { return prop4; }
    void Prop4(int value);
    // Prop k (1 to 4) by number; other numbers read 0 and write nothing.
    int Prop(int k) const;
    void Prop(int k, int value);
    int HoolCount() const { return hookCount; }
    void HoolCount(int value);  // >= 0, RefreshHookCountEvent
    int LucklySpinCount() const { return lucklySpinCount; }
    void LucklySpinCount(int value);  // <= 5, RefreshLucklySpinCountEvent

private:
    DataManager() = default;
    int level = 1;
    int lucklySpinCount = 0;
    int money = 0;
    int prop1 = 1;
    int prop2 = 1;
    int prop3 = 1;
    int prop4 = 1;
    int hookCount = 1;
};
