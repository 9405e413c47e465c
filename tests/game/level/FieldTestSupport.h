#pragma once
// The game scene with its field ready to play a level: the ore templates
// loaded, the level set up by the real level manager, stepped on the fixed
// clock. Shared by the level and the claw machine tests.

#include <memory>
#include <string>

#include "GameTestSupport.h"
#include "config/global/PrefabConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameSession.h"
#include "game/level/LevelManager.h"
#include "game/level/OreObjectFactory.h"
#include "game/machine/MachineCtrl.h"
#include "game/scene/GameCanvas.h"
#include "reward/BrisaHub.h"

namespace FieldTest {

// Stands in for the cash-reward kit as open, for the life of the object.
class OpenKit : public Brisa::IQelPPAds {
public:
    OpenKit() : previous(Brisa::BrisaHub::Instance().PPAds) { Brisa::BrisaHub::Instance().PPAds = this; }
    ~OpenKit() override { Brisa::BrisaHub::Instance().PPAds = previous; }
    QelStatus CurStatus() const override { return QelStatus::QEL_OPEN; }
    void AddTestMoney(const std::string&, float) override {}

private:
    Brisa::IQelPPAds* previous;
};

class FieldFixture : public GameTest::GameFixture {
protected:
    // Loads the game scene at `level` and sets that level up.
    void StartLevel(int level) {
        Data().Level(level);
        // The claw's contacts need the physics stage, which the application
        // does not plug in by itself.
        Engine::PhysicsWorld::Install(*app);
        LoadScene("GameScene");
        Vantor::PrefabConfig::InitOrefabs();
        Vantor::PrefabConfig::InitEffectPrefabs();
        // Let the scene's own start-up finish before the test takes over.
        Frames(3);
        Engine::Log::SetEnabled(true);
        Levels().SetLevel(level);
    }

    LevelManager& Levels() { return GameSession::levelManager(); }
    GameCanvas& Canvas() { return *GameSession::gameCanvas(); }
    MachineCtrl& Machine() { return *MachineCtrl::instance; }
    std::string State() { return MachineCtrl::instance->CurState()->Name(); }
    float LineY() { return Machine().line->AnchoredPosition().y; }

    // An empty field, then one ore of `type` straight below the claw, the
    // only ore of the level.
    std::shared_ptr<OreCtrl> OnlyOreBelowClaw(int type) {
        Levels().ClearPool();
        std::shared_ptr<OreCtrl> ore = OreObjectFactory::Create(type);
        ore->view->GetEntity().SetParent(&Canvas().OrePool->GetEntity(), false);
        ore->view->GetTransform().LocalPosition({0, 0, 0});
        Levels().oreList = {ore};
        return ore;
    }
    // Restarts the swing from straight down, so a tap in the next frame
    // casts almost vertically.
    void SwingFromStraightDown() {
        Machine().lineRoot->LocalRotation(0);
        Machine().InitSequence(-1, nullptr);
    }
    // Frames until the machine is in `state` (at most `limit`); how many ran.
    int FramesUntil(const std::string& state, int limit = 600) {
        int n = 0;
        while (State() != state && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
};

}  // namespace FieldTest
