// The game in play drawn two ways into 540 x 1170 offscreen surfaces: the
// renderer that redraws only what changed since the last frame, and one that
// draws every frame whole. The bot plays while the settings panel and the
// shop open and close over the field and the level-end panel scales in; the
// two pictures must agree in every pixel of every frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "GameTestSupport.h"
#include "app/AutoPlayer.h"
#include "app/FrontEnd.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Seeding.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"

namespace {

class RenderedPlayTest : public GameTest::GameFixture {};

TEST_F(RenderedPlayTest, RedrawingOnlyWhatChangedGivesTheFullPictureEveryFrame) {
    App::SeedEverything(11);
    Data().Level(2);
    // Two casts, so the level ends with its panel within the run.
    LoadScene("GameScene");
    Data().HoolCount(2);
    auto incremental = Engine::RenderSurface::CreateOffscreen(540, 1170);
    auto full = Engine::RenderSurface::CreateOffscreen(540, 1170);
    Engine::Renderer cached(*incremental);
    Engine::Renderer whole(*full);
    whole.Incremental(false);
    cached.Install(*app);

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
        whole.Draw();
        SDL_RenderFlush(incremental->Renderer());
        SDL_RenderFlush(full->Renderer());
        const SDL_Surface* a = incremental->OffscreenPixels();
        const SDL_Surface* b = full->OffscreenPixels();
        ++compared;
        if (std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) != 0 && differing++ == 0) {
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
