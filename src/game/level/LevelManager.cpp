/*
 * Builds and clears the ore field. SetLevel saves, removes the old level and then makes either the
 * tutorial's single ore with its guide panel or a random field, in three steps: draw how many ores
 * of each type, create them, place them on a grid of three by three cells. oreList holds the ores
 * in play and is what the rest of the game reads, while gridList records which ores share a cell
 * and serves the placement. Placement ends by setting HoolCount from the ores that found room and
 * announcing the new level.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/global/PrefabConfig.h"
#include "engine/assets/Resources.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/events/IEventLoop.h"
#include "framework/timer/ITimer.h"
#include "framework/utility/Utils.h"
#include "game/GameSession.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"
#include "game/data/EventConfig.h"
#include "game/level/GuidePanel.h"
#include "game/level/OreObjectFactory.h"
#include "game/machine/MachineCtrl.h"
#include "game/machine/MachineState_Normal.h"
#include "game/scene/GameCanvas.h"
#include "reward/BrisaHub.h"
#include "ui/manager/UIManager.h"

namespace {

using Vantor::VantorFrameworkLog;

// A missing kit counts as closed.
bool KitOpen() {
    Brisa::IQelPPAds* ads = Brisa::BrisaHub::Instance().PPAds;
    return ads && ads->CurStatus() == QelStatus::QEL_OPEN;
}

Engine::Entity* OrePoolEntity() {
    GameCanvas* canvas = GameSession::gameCanvas();
    return canvas && canvas->OrePool ? &canvas->OrePool->GetEntity() : nullptr;
}

// Moves the ore's object onto the field (or leaves it parked without one).
void PutOnField(OreCtrl& ore) {
    OreView* view = ore.view.Get();
    Engine::Entity* pool = OrePoolEntity();
    if (!view || !pool) return;
    view->GetEntity().SetParent(pool, false);
    view->GetTransform().LocalScale({1, 1, 1});
}

}  // namespace

LevelManager::LevelManager() { flyGift = Engine::Resources::LoadTemplate(Vantor::PrefabConfig::FlyGiftPrefab_path); }

// Cells are numbered 1 to 9 in rows from the top left, with y falling downwards. Cell 6 is column
// 2 of row 1, so its centre is at x = 2.5 units and y = -1.5 units.
float LevelManager::GetCenterRectPosXByIndex(int n) { return static_cast<float>(((n - 1) % 3) * unit + unit / 2); }
float LevelManager::GetCenterRectPosYByIndex(int n) { return -static_cast<float>(((n - 1) / 3) * unit + unit / 2); }

GuidePanel* LevelManager::OpenGuidePanel() const { return dynamic_cast<GuidePanel*>(panel.Get()); }

void LevelManager::SetLevel(int level) {
    // A process that dies later in this level comes back to its start, with
    // what the last level paid.
    ArchiveLocalRWTool::AsyncSaveArchive();
    // Must come before anything is created, because it empties the panel, the ores and the grid
    // that the new level fills.
    ClearLevel();
    DataManager::Instance().CurState = CurState::Play;
    MachineCtrl* machine = MachineCtrl::instance;
    if (level == 1) {
        CreateGuidePool();
        Vantor::IUIPanelBehaviour* opened = Vantor::UIManager::Instance().Create(
            Vantor::PrefabConfig::GuidePanel_path, {}, Vantor::PanelMaskMode::None, nullptr);
        panel = dynamic_cast<GuidePanel*>(opened);
        if (machine) {
            machine->InitSequence(1, [this] {
                // The panel is looked up when the sequence ends, not captured, as it may have been
                // closed by then.
                if (GuidePanel* guide = OpenGuidePanel()) guide->CanClick(true);
            });
        }
    } else {
        CreateOrePool();
        if (KitOpen()) {
            if (Vantor::ITimerManager* timers = Vantor::GI::TimerMgr()) {
                // Not cancelled by a level change, as the gift is part of the session's rhythm.
                timers->StartOnceTimer(
                    [this](Vantor::ITimer&) {
                        GameCanvas* canvas = GameSession::gameCanvas();
                        if (!flyGift || !canvas) {
                            VantorFrameworkLog::Warning("LevelManager: no flying gift to show");
                            return;
                        }
                        // Remembered so that ClearPool can take the gift away with the field.
                        curFlyGift = Engine::Entity::Instantiate(*flyGift, &canvas->GetEntity());
                    },
                    3.0f);
            }
        }
    }
    if (machine) {
        machine->SetState<MachineState_Normal>();
    } else {
        VantorFrameworkLog::Error("LevelManager: no claw machine in the scene");
    }
}

void LevelManager::ClearLevel() {
    // Closed before the reference is dropped: the panel's Close also hides the machine's guide
    // line, which is not part of the panel.
    if (GuidePanel* guide = OpenGuidePanel()) guide->Close();
    panel.Reset();
    ClearPool();
}

// The ores are shared between oreList and gridList, so both must be emptied to let them go;
// ClearSelf comes first, while they can still be reached.
void LevelManager::ClearPool() {
    for (const auto& ore : oreList) {
        if (ore) ore->ClearSelf();
    }
    oreList.clear();
    for (auto& cell : gridList) cell.clear();
    gridList.clear();
    if (Engine::Entity* gift = curFlyGift.Get()) Engine::Entity::Destroy(gift);
    curFlyGift.Reset();
}

// Places one ore of type 1 at the pool's origin. It bypasses the grid and UpdateOrePos, so neither
// HoolCount nor the refresh event is touched here.
void LevelManager::CreateGuidePool() {
    oreList.clear();
    std::shared_ptr<OreCtrl> diamond = OreObjectFactory::Create(1);
    if (!diamond) return;
    PutOnField(*diamond);
    if (OreView* view = diamond->view.Get()) {
        view->GetTransform().LocalPosition({0, 0, 0});
        view->GetTransform().LocalRotation(0);
    }
    oreList.push_back(std::move(diamond));
}

void LevelManager::CreateOrePool() {
    oreList.clear();
    gridList.assign(9, {});
    CreateOreObject(RandomOreListByWeight());
    UpdateOrePos();
}

// Returns how many ores of each of the eight weighted types to create; index 0 stands for type 1.
// One weighted draw picks the total, then types are drawn one at a time until that many are
// accepted. A failed draw ends early with the counts reached so far.
std::array<int, 8> LevelManager::RandomOreListByWeight() const {
    const DataManager& data = DataManager::Instance();
    std::array<int, 8> counts{};
    const int countIndex = Vantor::Utils::RandomIndex(data.OreWeightConfig);
    if (countIndex < 0) {
        VantorFrameworkLog::Error("LevelManager: the ore count weights draw nothing");
        return counts;
    }
    int n = data.OreCountConfig[static_cast<size_t>(countIndex)];
    // CreateOreObject adds six fixed ores while the kit is open, so a total of 12 turns into 9
    // drawn plus 6, 15 in all. A total of 3 or less draws none.
    if (KitOpen()) n -= 3;

    const auto& weights = data.OreTypeWeightConfig;
    const auto& limits = data.OreTypeLimitConfig;
    // A limit below 1 means no limit, and the first ore of a type is accepted whatever its limit.
    // With a limit of 2, the third is refused, as 2 + 1 > 2.
    auto full = [&](size_t i) { return counts[i] > 0 && limits[i] >= 1 && counts[i] + 1 > limits[i]; };
    for (int counted = 0; counted < n;) {
        const int drawn = Vantor::Utils::RandomIndex(weights);
        if (drawn < 0) {
            VantorFrameworkLog::Error("LevelManager: the ore type weights draw nothing");
            break;
        }
        const size_t i = static_cast<size_t>(drawn);
        if (!full(i)) {
            counts[i] += 1;
            ++counted;
            continue;
        }
        // A table whose every drawable type is at its limit would draw forever.
        bool anyOpen = false;
        // Types with no weight are left out, since they cannot be drawn and would make the table
        // look open.
        for (size_t k = 0; k < weights.size(); ++k) anyOpen = anyOpen || (weights[k] > 0 && !full(k));
        if (!anyOpen) {
            VantorFrameworkLog::Error("LevelManager: every ore type is at its limit");
            break;
        }
    }
    return counts;
}

void LevelManager::CreateOreObject(const std::array<int, 8>& ores) {
    auto add = [this](int type) {
        if (std::shared_ptr<OreCtrl> ore = OreObjectFactory::Create(type)) oreList.push_back(std::move(ore));
    };
    for (size_t i = 0; i < ores.size(); ++i) {
        for (int k = 0; k < ores[i]; ++k) add(static_cast<int>(i) + 1);
    }
    // Types 9 and 10 lie outside the weight table and come in fixed numbers.
    if (KitOpen()) {
        for (int k = 0; k < 4; ++k) add(9);
        for (int k = 0; k < 2; ++k) add(10);
    }
}

void LevelManager::UpdateOrePos() {
    Engine::Random::Seed(static_cast<int32_t>(static_cast<uint32_t>(Engine::LocalClock::Ticks() & 0xffffffff)));
    // A sorted copy, so oreList keeps its own order. The biggest ores go first, because they need
    // a cell to themselves and the small ones can share what is left.
    std::vector<std::shared_ptr<OreCtrl>> sorted = oreList;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->data.radius > b->data.radius; });
    if (sorted.empty()) {
        VantorFrameworkLog::Error("list长度不对");
        return;
    }
    if (gridList.size() != 9) gridList.assign(9, {});

    std::vector<int> gridIDs{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<std::shared_ptr<OreCtrl>> discarded;
    if (sorted.size() > 8) {
        // The first nine share one list of cells, which shrinks as used cells are struck off, so
        // they spread out one to a cell.
        for (int i = 0; i < 9; ++i) InsertInGrid(gridIDs, sorted, i, false);
        for (size_t i = 9; i < sorted.size(); ++i) {
            // Every further ore starts from all nine cells again, as a search strikes cells off
            // its list, and it looks for a cell with one small ore to join.
            std::vector<int> fresh{1, 2, 3, 4, 5, 6, 7, 8, 9};
            const int result = InsertInGrid(fresh, sorted, static_cast<int>(i), true);
            if (result < 0) {
                VantorFrameworkLog::Error("超时退出,舍弃,编号" + std::to_string(result));
                discarded.push_back(sorted[i]);
            }
        }
    } else {
        for (size_t i = 0; i < sorted.size(); ++i) InsertInGrid(gridIDs, sorted, static_cast<int>(i), false);
    }
    // An ore that found no room leaves the level's list too; otherwise it would count towards
    // HoolCount and keep the list from emptying.
    std::erase_if(oreList, [&](const auto& ore) {
        return std::find(discarded.begin(), discarded.end(), ore) != discarded.end();
    });

    const int count = static_cast<int>(oreList.size());
    VantorFrameworkLog::Warning("数量为" + std::to_string(count));
    // Twelve placed ores give 16. This is set before the event so that listeners read the new
    // value.
    DataManager::Instance().HoolCount(count + 4);
    if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) events->SendEvent<EventConfig::RefreshLevelEvent>();
}

// Returns 1 once the ore is placed, -1 when no cell suits it and -3 when too many tries failed. A
// rejected position goes back to the start, so both the cell and the point in it are drawn anew.
int LevelManager::InsertInGrid(std::vector<int>& gridIDs, const std::vector<std::shared_ptr<OreCtrl>>& list,
                               int insertIndex, bool canRepeat) {
    const std::shared_ptr<OreCtrl>& ore = list[static_cast<size_t>(insertIndex)];
    int tries = 0;
    for (;;) {
        const int cell = GetInsertIndex(*ore, gridIDs, canRepeat);
        if (cell < 0) return cell;
        const Engine::Vec2 pos = GetInsertPos(cell, *ore);
        auto& occupants = gridList[static_cast<size_t>(cell - 1)];
        // An empty cell needs no distance check. For a shared one the count stops a search that
        // might not end: 999 positions are tested and the next visit gives up.
        if (occupants.size() == 1) {
            if (++tries > 999) return -3;
            const OreCtrl& other = *occupants.front();
            const Engine::RectTransform* otherRect = other.view ? other.view->GetEntity().GetRect() : nullptr;
            const Engine::Vec2 otherPos = otherRect ? otherRect->AnchoredPosition() : Engine::Vec2{};
            const float d = std::hypot(pos.x - otherPos.x, pos.y - otherPos.y);
            // Radii are in hundreds of layout units, with one extra hundred as a gap: 0.5 and 0.6
            // need more than (0.5 + 0.6 + 1) * 100 = 210 between centres.
            if (d <= (ore->data.radius + other.data.radius + 1) * 100) continue;
        }
        PutOnField(*ore);
        if (OreView* view = ore->view.Get()) {
            if (Engine::RectTransform* rect = view->GetEntity().GetRect()) rect->AnchoredPosition(pos);
        }
        // Recorded at once, as the search for the next ore reads the grid.
        occupants.push_back(ore);
        return 1;
    }
}

int LevelManager::GetInsertIndex(const OreCtrl& ore, std::vector<int>& gridIDs, bool canRepeat) const {
    auto occupied = [this](int cell) { return !gridList[static_cast<size_t>(cell - 1)].empty(); };
    const bool large = ore.data.radius >= 1.0f;
    // A large ore waits for an empty cell; with none left in the list it
    // would be drawn for forever (a tenth large ore), so it is refused.
    if (large && std::all_of(gridIDs.begin(), gridIDs.end(), occupied)) return -1;
    for (;;) {
        if (gridIDs.empty()) return -1;
        const int k = Engine::Random::Range(0, static_cast<int>(gridIDs.size()));
        const int cell = gridIDs[static_cast<size_t>(k)];
        // The cell stays in the list and another is drawn; the check before the loop made sure an
        // unoccupied one is there to be found.
        if (occupied(cell) && large) continue;
        if (CheckIsCanInsert(cell, canRepeat)) return cell;
        // Strikes the cell from the caller's list, so later tries with the same list skip it.
        gridIDs.erase(gridIDs.begin() + k);
        if (gridIDs.empty() && canRepeat) return -1;
    }
}

// Without sharing the cell must be empty; with sharing it must hold exactly one ore of radius
// below 1. A cell thus ends with two ores at most.
bool LevelManager::CheckIsCanInsert(int gridID, bool canRepeat) const {
    const auto& cell = gridList[static_cast<size_t>(gridID - 1)];
    if (!canRepeat) return cell.empty();
    return cell.size() == 1 && cell.front()->data.radius < 1.0f;
}

Engine::Vec2 LevelManager::GetInsertPos(int gridIndex, const OreCtrl& ore) {
    const float cx = GetCenterRectPosXByIndex(gridIndex);
    const float cy = GetCenterRectPosYByIndex(gridIndex);
    // Keeps the ore's edge inside its cell: radius 0.8 may stray from the centre by half a unit
    // less 80. An ore wider than the cell gets 0 and sits in the middle.
    const float h = std::max(0.0f, unit / 2.0f - 100.0f * ore.data.radius);
    return {Engine::Random::Range(cx - h, cx + h), Engine::Random::Range(cy - h, cy + h)};
}
