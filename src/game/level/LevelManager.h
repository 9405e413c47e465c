#pragma once
// Turns a level number into a playing field: clears the previous level,
// draws and places the ores on the 3 x 3 grid, sets the hooks and starts the
// claw. Level 1 is the tutorial: one diamond and the guide panel.

#include <memory>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "game/level/OreCtrl.h"

class GuidePanel;

class LevelManager {
public:
    LevelManager();

    void SetLevel(int level);
    void CreateGuidePool();
    void CreateOrePool();

    // Ores still on the field, in creation order.
    std::vector<std::shared_ptr<OreCtrl>> oreList;
    // List k - 1 holds the ores placed in cell k.
    std::vector<std::vector<std::shared_ptr<OreCtrl>>> gridList;
    static constexpr int unit = 360;
    std::shared_ptr<Engine::Entity> flyGift;
    Engine::Ref<Engine::Entity> curFlyGift;
    Engine::Ref<Engine::Component> panel;  // the GuidePanel while open

    static float GetCenterRectPosXByIndex(int n);
    static float GetCenterRectPosYByIndex(int n);
};
