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
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/GameSession.h"
#include "game/level/LevelManager.h"
#include "game/level/OreObjectFactory.h"
#include "game/machine/MachineState_Shrink.h"
#include "game/machine/MachineCtrl.h"
#include "game/scene/GameCanvas.h"
#include "reward/BrisaHub.h"
#include "ui/manager/UIManager.h"
#include "support/RewardStubs.h"

namespace FieldTest {

// Stands in for the cash-reward kit as open, for the life of the object.
class OpenKit : public TestSupport::StubQelPPAds {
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
    // Ends the level the way play does: one small gold, the only ore, below
    // the claw, and a cast with `hooks` hooks that reels it in.
    void CastForTheLastOre(int hooks) {
        Data().Money(0);
        OnlyOreBelowClaw(2);
        Data().HoolCount(hooks);
        SwingFromStraightDown();
        Frame();
        TapField();
        Frame();
        FramesUntil("MachineState_Normal");
    }
    // Restarts the swing from straight down, so a tap in the next frame
    // casts almost vertically.
    void SwingFromStraightDown() {
        Machine().lineRoot->LocalRotation(0);
        Machine().InitSequence(-1, nullptr);
    }
    // Open panels whose object name contains `name`.
    int OpenPanels(const std::string& name) {
        int n = 0;
        for (auto* p : Vantor::UIManager::Instance().GetAllPanelList()) {
            if (p->PanelObject().Name().find(name) != std::string::npos) ++n;
        }
        return n;
    }
    // The reel-in state, or nullptr in any other state.
    MachineState_Shrink* Shrink() { return dynamic_cast<MachineState_Shrink*>(Machine().CurState()); }
    // Distance in world units from the swing's pivot to a world point.
    float FromPivot(Engine::Vec3 world) {
        const Engine::Vec3 pivot = Machine().lineRoot->Position();
        return Engine::Vec2{world.x - pivot.x, world.y - pivot.y}.Length();
    }
    // The line's anchored y at which the claw, cast straight along its line,
    // first touches a circle of `radius` centred `reach` world units from the
    // pivot on that line: the claw box's half height plus its edge radius
    // plus the circle's radius short of the circle's centre.
    float ContactLineY(float reach, float radius) {
        const Engine::BoxCollider& claw = *Machine().ClawCollider();
        const float clawBelowLine = -claw.GetEntity().GetTransform().LocalPosition().y;
        const float gap = claw.Size().y / 2 + claw.EdgeRadius() + radius;
        return clawBelowLine - (reach - gap) * Engine::kWorldUnit;
    }
    // An ore of `type` on the field, `reach` world units from the pivot along
    // the line turned to `angle` degrees.
    std::shared_ptr<OreCtrl> OreOnClawPath(int type, float angle, float reach) {
        const float swing = Machine().lineRoot->LocalRotation();
        Machine().lineRoot->LocalRotation(angle);
        const Engine::Vec3 pivot = Machine().lineRoot->Position();
        const Engine::Vec2 claw = Machine().ClawCollider()->WorldCenter();
        Engine::Vec2 dir{claw.x - pivot.x, claw.y - pivot.y};
        dir = dir / dir.Length();
        Machine().lineRoot->LocalRotation(swing);
        std::shared_ptr<OreCtrl> ore = OreObjectFactory::Create(type);
        ore->view->GetEntity().SetParent(&Canvas().OrePool->GetEntity(), false);
        ore->view->GetTransform().Position({pivot.x + dir.x * reach, pivot.y + dir.y * reach, 0});
        return ore;
    }
    // An ore of `type` straight below the claw at rest, overlapping it a
    // little: the claw touches it as soon as it feels contacts.
    std::shared_ptr<OreCtrl> OreAgainstClaw(int type) {
        Machine().lineRoot->LocalRotation(0);
        Machine().line->AnchoredPosition({0, -190});
        const Engine::BoxCollider& claw = *Machine().ClawCollider();
        const float radius = Data().OreRadius[static_cast<size_t>(type - 1)];
        const float reach = FromPivot(Engine::Vec3(claw.WorldCenter(), 0)) + claw.Size().y / 2 + claw.EdgeRadius() +
                            radius - 0.1f;
        return OreOnClawPath(type, 0, reach);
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
