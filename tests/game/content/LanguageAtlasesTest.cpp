// Every language of the language table has its own sprite atlas in the
// packed "atlas" bundle, named after the language, holding the title
// wordmark the table's "Title-Wordmark" row names for it; the wordmark is
// drawn whole inside its sprite, and no sprite name clashes with another
// atlas the game loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "GameTestSupport.h"
#include "config/assets/SpriteManager.h"
#include "config/language/Language.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "config/language/LanguageTestSupport.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteAtlas.h"
#include "engine/media/Texture.h"

namespace {

class LanguageAtlasesTest : public GameTest::GameFixture {
protected:
    ~LanguageAtlasesTest() override {
        device.Set("English");
        Vantor::LanguageConfig::Load();
    }
    LanguageTest::DeviceLanguage device{"English"};
};

TEST_F(LanguageAtlasesTest, EveryLanguageHasItsAtlasWithItsTitleWordmark) {
    Vantor::SpriteManager& sprites = Vantor::SpriteManager::Instance();
    // The game's other atlases first: a language atlas must not clash with them.
    for (const char* atlas : {"Common", "Hud", "Panels", "Effects", "Wheel"}) {
        EXPECT_NO_THROW(sprites.LoadAtlas("atlas", atlas)) << atlas;
    }
    const std::vector<std::string>& languages = Vantor::Language::Instance().GetLanguageConfig();
    ASSERT_EQ(languages.size(), 10u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        device.Set(language);
        Vantor::LanguageConfig::Load();
        std::shared_ptr<Engine::SpriteAtlas> atlas;
        EXPECT_NO_THROW(atlas = sprites.LoadAtlas("atlas", language));
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->Name(), language);

        const std::optional<std::string> name = Vantor::LanguageManager::Instance().GetSprite("Title-Wordmark");
        ASSERT_TRUE(name);
        const auto& inAtlas = atlas->GetSprites();
        EXPECT_TRUE(std::any_of(inAtlas.begin(), inAtlas.end(), [&](const auto& s) { return s->Name() == *name; }))
            << *name << " is not in the atlas " << language;
        std::shared_ptr<Engine::Sprite> wordmark = sprites.GetSprite(*name);
        ASSERT_NE(wordmark, nullptr);
        EXPECT_EQ(wordmark->Size(), Engine::Vec2(720, 200)) << "the size of the title box on the loading screen";

        // Drawn: letters fill a fair share of the box, and none is cut at its edges.
        std::shared_ptr<Engine::Texture> picture = Engine::Texture::FromBytes(wordmark->Bytes(), *name);
        ASSERT_NE(picture, nullptr);
        const int w = picture->Width(), h = picture->Height();
        int inked = 0, inkedAtEdge = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool ink = picture->Pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3] > 128;
                inked += ink;
                inkedAtEdge += ink && (x < 2 || y < 2 || x >= w - 2 || y >= h - 2);
            }
        }
        const double share = static_cast<double>(inked) / (static_cast<double>(w) * h);
        EXPECT_GT(share, 0.15);
        EXPECT_LT(share, 0.8);
        EXPECT_EQ(inkedAtEdge, 0);
    }
}

}  // namespace
