#pragma once
// The coin amount that pops up where an ore was paid and flies into the
// HUD's coin icon (its parent), crediting the coins when it arrives.

#include <optional>

#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "game/level/OreData.h"

class MoneyFly : public Vantor::BaseBehaviour {
public:
    Engine::TextLabel* moneyText = nullptr;
    // The paid ore; none for the level-end bonus (hooks left x 100).
    std::optional<OreData> data;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
};
