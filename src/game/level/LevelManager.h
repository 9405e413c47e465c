#pragma once
// Turns a level number into a playing field: clears the previous level,
// draws and places the ores on the 3 x 3 grid, sets the hooks and starts the
// claw. Level 1 is the tutorial: one diamond and the guide panel.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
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

    // The steps of SetLevel and of the placement, public so the debug tools
    // and tests can drive each one.

    // Closes the guide panel if open, then ClearPool.
    void ClearLevel();
    // Destroys the level's ores and the flying gift, and drops both lists.
    void ClearPool();
    // Counts per ore type 1 to 8 (index type - 1) for a new level.
    std::array<int, 8> RandomOreListByWeight() const;
    // Makes the counted ores (parked off the field) into oreList, then the tokens.
    void CreateOreObject(const std::array<int, 8>& ores);
    // Places oreList on the grid, sets the hooks and announces the level.
    void UpdateOrePos();
    // Places list[insertIndex] in a cell drawn from gridIDs: 1 when placed,
    // -1 when no cell is left, -3 when no free spot was found in a shared cell.
    int InsertInGrid(std::vector<int>& gridIDs, const std::vector<std::shared_ptr<OreCtrl>>& list, int insertIndex,
                     bool canRepeat);
    // A cell for the ore from gridIDs (cells that cannot take it are dropped), or -1.
    int GetInsertIndex(const OreCtrl& ore, std::vector<int>& gridIDs, bool canRepeat) const;
    // canRepeat false: the cell is empty; true: it holds one ore of radius below 1.
    bool CheckIsCanInsert(int gridID, bool canRepeat) const;
    // A random anchored position in the cell that keeps 100 x radius from its edges.
    static Engine::Vec2 GetInsertPos(int gridIndex, const OreCtrl& ore);

private:
    // The open guide panel, or nullptr.
    GuidePanel* OpenGuidePanel() const;
};
