// The game's scenes as the player meets them: the menu and the game scene's
// own start-up, each stepped on the fixed clock (the loading screen, which
// waits for the reward server, is tested with it in tests/game/reward).

#include <string>

#include "GameTestSupport.h"
#include "config/global/PrefabConfig.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "framework/SceneController.h"
#include "game/GameSession.h"
#include "game/level/LevelManager.h"
#include "game/machine/MachineCtrl.h"
#include "game/scene/GameCanvas.h"
#include "game/scene/GameScene.h"

namespace {

class ScenesTest : public GameTest::GameFixture {
protected:
    std::string CurrentScene() {
        Vantor::BaseScene* scene = Vantor::SceneController::Instance().CurScene();
        return scene ? scene->SceneName() : std::string();
    }
};

TEST_F(ScenesTest, GameSceneLoadsItsTemplatesAndStartsTheSavedLevel) {
    Data().Level(4);
    LoadScene("GameScene");
    Frames(2);
    EXPECT_EQ(CurrentScene(), "GameScene");
    ASSERT_NE(GameSession::gameCanvas(), nullptr);
    EXPECT_EQ(GameSession::gameCanvas()->GetEntity().Name(), "GameCanvas");
    for (const auto& ore : Vantor::PrefabConfig::OreObjects()) EXPECT_NE(ore, nullptr);
    EXPECT_NE(Vantor::PrefabConfig::MoneyFlyPrefab(), nullptr);
    EXPECT_NE(Vantor::PrefabConfig::SmallExplosionFire(), nullptr);
    EXPECT_FALSE(GameSession::levelManager().oreList.empty());
    EXPECT_FALSE(GameSession::levelManager().panel);
    EXPECT_EQ(Data().Level(), 4);
}

TEST_F(ScenesTest, MenuPlayButtonEntersTheGame) {
    LoadScene("MainScene");
    Frame();
    EXPECT_EQ(CurrentScene(), "MainScene");
    TapLayout(540, 1170 + 260);
    Frames(3);
    EXPECT_EQ(CurrentScene(), "GameScene");
    EXPECT_NE(GameSession::gameCanvas(), nullptr);
    EXPECT_NE(MachineCtrl::instance, nullptr);
}

}  // namespace
