// The sprite map: the real "Common" atlas of the built "atlas" bundle,
// "(Clone)" names, duplicate names across atlases, single sprites and the
// misses they keep.

#include "config/assets/SpriteManager.h"

#include <gtest/gtest.h>

#include "config/assets/AssetsManager.h"
#include "engine/assets/ContentPaths.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteAtlas.h"
#include "framework/VantorFrameworkException.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"

using Vantor::SpriteManager;
using TestSupport::WriteFile;

namespace {

// Fills the SpriteManager singleton from atlas folders and single files under a temporary
// Resources folder and from the built atlas bundle, then looks sprites up by bare name. An atlas
// key says where the atlas came from, as in Resources:Claw, but a sprite name does not, so two
// atlases can clash over one name. The singleton outlives each test, so the fixture's destructor
// removes what the tests loaded before the folder goes.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="48"/>)";

class SpriteManagerFixture : public ::testing::Test {
protected:
    // Only the Resources folder is redirected; bundles still come from the build's own folder,
    // which the Common atlas needs.
    SpriteManagerFixture() { Engine::ContentPaths::SetResourcesDir(folder / "Resources"); }
    ~SpriteManagerFixture() override {
        // Lists the atlases of all the tests, which works because removing one that is not loaded
        // does not throw.
        for (const char* path : {"Claw", "Dup"}) sprites().RemoveAtlas(path);
        sprites().RemoveAtlas("atlas", "Common");
        sprites().RemoveAllSprites();
        Vantor::AssetsManager::Instance().RemoveAllAssetBundle();
        Engine::ContentPaths::ResetOverrides();
    }

    static SpriteManager& sprites() { return SpriteManager::Instance(); }
    void Atlas(const std::string& name, const std::vector<std::string>& spriteNames) {
        std::string index = R"({"sprites": [)";
        for (size_t i = 0; i < spriteNames.size(); ++i) {
            // The comma goes before each entry but the first, and all entries share one picture
            // file. The std::string is needed because two char pointers cannot be added.
            index += (i ? "," : "") + std::string(R"({"name": ")") + spriteNames[i] + R"(", "file": "s.svg"})";
        }
        WriteFile(folder / "Resources" / name / "atlas.json", index + "]}");
        WriteFile(folder / "Resources" / name / "s.svg", kSvg);
    }

    TestSupport::ContentFolder folder;
    TestSupport::LogCapture log;
};

TEST_F(SpriteManagerFixture, TheCommonAtlasOfTheAtlasBundleRegistersUnderItsBundleKey) {
    std::shared_ptr<Engine::SpriteAtlas> common = sprites().LoadAtlas("atlas", "Common");
    ASSERT_NE(common, nullptr) << "the build packs content/bundles/atlas into "
                               << Engine::ContentPaths::AssetBundlesDir();
    // The key joins the bundle name and the atlas name with nothing between them: atlas and Common
    // give atlasCommon.
    EXPECT_TRUE(sprites().HasAtlas("AssetBundle:atlasCommon"));
    EXPECT_EQ(sprites().LoadAtlas("atlas", "Common"), common);

    std::shared_ptr<Engine::Sprite> coin = sprites().GetSprite("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Size(), Engine::Vec2(96, 96));
    std::shared_ptr<Engine::Sprite> claw = sprites().GetSprite("jz_left");
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->Size(), Engine::Vec2(64, 96));
    EXPECT_GT(claw->Pivot().y, 0.5f);  // hangs from its hub at the top

    sprites().RemoveAtlas("atlas", "Common");
    EXPECT_FALSE(sprites().HasAtlas("AssetBundle:atlasCommon"));
    EXPECT_EQ(sprites().GetSprite("coin"), nullptr);
}

TEST_F(SpriteManagerFixture, NamesLoseCloneAndADuplicateNameThrowsKeepingTheSpritesBeforeIt) {
    Atlas("Claw", {"jz_left(Clone)", "hook"});
    // Without its suffix the second name is hook, which Claw already holds. gem stands before the
    // clash and late after it, to show how far the load gets.
    Atlas("Dup", {"gem", "hook(Clone)", "late"});

    ASSERT_NE(sprites().LoadAtlas("Claw"), nullptr);
    EXPECT_TRUE(sprites().HasAtlas("Resources:Claw"));
    EXPECT_NE(sprites().GetSprite("jz_left"), nullptr);
    EXPECT_EQ(sprites().GetSprite("jz_left(Clone)"), nullptr);

    try {
        sprites().LoadAtlas("Dup");
        ADD_FAILURE() << "a duplicate sprite name must throw";
    } catch (const Vantor::VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "精灵重名hook");
    }
    // The failed load is not rolled back: gem was registered before the throw and stays, late was
    // not reached, and the atlas itself is not registered.
    EXPECT_NE(sprites().GetSprite("gem"), nullptr);
    EXPECT_EQ(sprites().GetSprite("late"), nullptr);
    EXPECT_FALSE(sprites().HasAtlas("Resources:Dup"));

    sprites().RemoveAtlas("Claw");
    EXPECT_EQ(sprites().GetSprite("jz_left"), nullptr);
    // hook still belongs to Claw after the clash, so it goes with Claw, while gem stays.
    EXPECT_EQ(sprites().GetSprite("hook"), nullptr);
    EXPECT_NE(sprites().GetSprite("gem"), nullptr);
    EXPECT_NO_THROW(sprites().RemoveAtlas("Claw"));

    EXPECT_EQ(sprites().LoadAtlas("Nowhere"), nullptr);
    EXPECT_FALSE(sprites().HasAtlas("Resources:Nowhere"));
    EXPECT_TRUE(log.Contains("sprite atlas 'Nowhere': no atlas.json"));
}

TEST_F(SpriteManagerFixture, SingleSpritesAreKeptByTheLastUnitOfTheirPathMissesIncluded) {
    WriteFile(folder / "Resources/Sprites/star.svg", kSvg);
    std::shared_ptr<Engine::Sprite> star = sprites().LoadSprite("Sprites/star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(sprites().GetSprite("star"), star);
    // The key is the last part of the path, so the kept star is returned although there is no
    // Elsewhere folder.
    EXPECT_EQ(sprites().LoadSprite("Elsewhere/star"), star);  // same key, no new load

    EXPECT_EQ(sprites().LoadSprite("Sprites/moon"), nullptr);
    // The file exists from here on, but the kept miss goes on answering until RemoveSprite drops
    // it.
    WriteFile(folder / "Resources/Sprites/moon.svg", kSvg);
    EXPECT_EQ(sprites().LoadSprite("Sprites/moon"), nullptr);  // the miss is kept
    EXPECT_EQ(sprites().GetSprite("sun"), nullptr);             // looking up never loads
    sprites().RemoveSprite("moon");
    EXPECT_NE(sprites().LoadSprite("Sprites/moon"), nullptr);

    std::shared_ptr<Engine::Sprite> coin = sprites().LoadSprite("atlas", "Common/coin.svg");
    ASSERT_NE(coin, nullptr);
    // A single sprite from a bundle keeps its extension in the key, so this one is apart from the
    // coin of the Common atlas.
    EXPECT_EQ(sprites().GetSprite("coin.svg"), coin);

    // Sprites loaded one by one belong to no atlas, so they have a removal of their own.
    sprites().RemoveAllSprites();
    EXPECT_EQ(sprites().GetSprite("star"), nullptr);
    EXPECT_EQ(sprites().GetSprite("coin.svg"), nullptr);
}

}  // namespace
