#pragma once
// The coin amount that pops up where an ore was paid and flies into the
// HUD's coin icon (its parent), crediting the coins when it arrives: shown
// for 0.7 s, then a 0.7 s linear move onto the parent.

#include <optional>

#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "game/level/OreData.h"

class MoneyFly : public Vantor::BaseBehaviour {
public:
    Engine::TextLabel* moneyText = nullptr;
    // The paid ore; none for the level-end bonus.
    std::optional<OreData> data;
    // Without an ore: the hooks-left bonus, counted when the level ended, so
    // hooks added or a new level started while it flies do not change it.
    int bonus = 0;

    static constexpr float showSeconds = 0.7f;
    static constexpr float flySeconds = 0.7f;

    // The coins this fly is worth now: Multiple x the ore's value, or the
    // bonus without an ore.
    int Amount() const;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fly();
    void Arrive();

    // The level being played when the fly was made. Coins that land after
    // it ended (the last ore, the hooks-left bonus) came after the level-end
    // save, and the next level's may have been taken before they landed.
    int m_level = 0;
};
