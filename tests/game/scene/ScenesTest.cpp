// The game's scenes as the player meets them: the loading screen, the menu
// and the game scene's own start-up, each stepped on the fixed clock.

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
#include "reward/PPLoadingPanel.h"

namespace {

class ScenesTest : public GameTest::GameFixture {
protected:
    std::string CurrentScene() {
        Vantor::BaseScene* scene = Vantor::SceneController::Instance().CurScene();
        return scene ? scene->SceneName() : std::string();
    }
};

TEST_F(ScenesTest, LoadingScreenFillsItsBarThenStartsTheSavedLevel) {
    LoadScene("PPLoading");
    Engine::Entity* screen = Engine::Entity::Find("UICanvas");
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->GetComponent<Brisa::PPLoadingPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sliderImage, nullptr);
    EXPECT_EQ(panel->sliderImage->FillAmount(), 0.0f);

    // The bar only grows and never passes 1 while the screen is up.
    float last = 0;
    while (CurrentScene() == "PPLoading" && app->GetTime().Now() < 5) {
        Engine::Ref<Brisa::PPLoadingPanel> alive(panel);
        Frame();
        if (!alive) break;
        const float fill = panel->sliderImage->FillAmount();
        EXPECT_GE(fill, last);
        EXPECT_LE(fill, 1.0f);
        last = fill;
    }
    // Seen for at least its minimum, then the game.
    EXPECT_GE(app->GetTime().Now(), Brisa::PPLoadingPanel::minSeconds);
    EXPECT_GT(last, 0.9f);
    Frames(2);
    ASSERT_EQ(CurrentScene(), "GameScene");
    EXPECT_EQ(app->Scenes().ActiveSceneName(), "GameScene");
    EXPECT_EQ(Data().Level(), 1);
    // Level 1 is the tutorial: one diamond and the guide.
    ASSERT_EQ(GameSession::levelManager().oreList.size(), 1u);
    EXPECT_EQ(GameSession::levelManager().oreList.front()->data.type, 1);
    EXPECT_TRUE(GameSession::levelManager().panel);
}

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
