// The game in play drawn two ways into 540 x 1170 offscreen surfaces: the
// renderer that redraws only what changed since the last frame, and one that
// draws every frame whole. The bot plays while the settings panel and the
// shop open and close over the field and the level-end panel scales in; the
// two pictures must agree in every pixel of every frame.

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Seeding.h"
#include "support/TwinRenderers.h"

namespace {

class RenderedPlayTest : public GameTest::GameFixture {};

TEST_F(RenderedPlayTest, RedrawingOnlyWhatChangedGivesTheFullPictureEveryFrame) {
    App::SeedEverything(11);
    Data().Level(2);
    // Two casts, so the level ends with its panel within the run.
    LoadScene("GameScene");
    Data().HoolCount(2);
    TestSupport::TwinRenderers twins;
    ASSERT_TRUE(twins.Ready());
    twins.Cached().Install(*app);

    App::HeadlessHost host(*app);
    App::AutoPlayer bot(host);
    App::ScriptParseResult parsed = App::ParseScript(
        "at 0.5 click settingBtn\nafter 1.2\nclick closeBtn\nat 2.5 click prop4\nafter 1\nclick closeBtn\n");
    ASSERT_EQ(parsed.error, "");
    App::ScriptRunner script(std::move(parsed.script), host);

    int differing = 0, compared = 0;
    bool sawPanel = false, sawLevelEnd = false;
    for (int frame = 0; frame < 900 && !(sawLevelEnd && frame > 700); ++frame) {
        script.BeforeFrame(*app);
        bot.BeforeFrame(*app);
        Frame();
        twins.Whole().Draw();
        ++compared;
        if (!twins.Same() && differing++ == 0) {
            ADD_FAILURE() << "the pictures differ first at frame " << frame;
        }
        sawPanel = sawPanel || Engine::Entity::Find("SettingPanel") || Engine::Entity::Find("BuyPropPanel");
        sawLevelEnd = sawLevelEnd || Engine::Entity::Find("SuccessPanel");
    }
    EXPECT_EQ(differing, 0) << "of " << compared << " frames";
    EXPECT_TRUE(sawPanel);
    EXPECT_TRUE(sawLevelEnd);
}

}  // namespace
