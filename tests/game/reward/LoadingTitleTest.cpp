// The loading screen's banner as the player sees it: the real scene stepped
// on the fixed clock and drawn by the real renderer into a 540 x 1170
// offscreen surface. The banner shows the title wordmark of the player's
// language, fitted to the title box with its aspect kept; when that
// language's atlas or its wordmark is missing, the title shows as text and
// one log line says why.

#include <SDL.h>
#include <zip.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RewardGameSupport.h"
#include "config/assets/AssetsManager.h"
#include "config/assets/SpriteManager.h"
#include "config/language/Language.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "config/language/LanguageTestSupport.h"
#include "engine/assets/ContentPaths.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/GameLoader.h"

namespace {

// A box of pixels, edges included; empty until something is added.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return right < left; }
    void Add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ".." << b.right << "] x [" << b.top << ".." << b.bottom << "]";
}

// Every entry of a zip file, folders included, as (path, content).
TestSupport::ZipEntries ReadZip(const std::filesystem::path& path) {
    TestSupport::ZipEntries entries;
    int error = 0;
    zip_t* zip = zip_open(path.string().c_str(), ZIP_RDONLY, &error);
    EXPECT_NE(zip, nullptr) << path;
    if (!zip) return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(static_cast<size_t>(stat.size), '\0');
        if (zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)) {
            EXPECT_EQ(zip_fread(file, content.data(), stat.size), static_cast<zip_int64_t>(stat.size)) << stat.name;
            zip_fclose(file);
        }
        entries.emplace_back(stat.name, std::move(content));
    }
    zip_close(zip);
    return entries;
}

class LoadingTitleTest : public RewardTest::RewardGameFixture {
protected:
    LoadingTitleTest() {
        // The screen's lines come while its scene starts up, which would
        // otherwise switch the platform log off first.
        Vantor::GameLoader::KeepPlatformLog(true);
        UseServerDown();
        renderer.Incremental(false);
    }
    ~LoadingTitleTest() override {
        Vantor::GameLoader::KeepPlatformLog(false);
        device.Set("English");
        Vantor::LanguageConfig::Load();
    }

    void Speak(const std::string& language) {
        device.Set(language);
        Vantor::LanguageConfig::Load();
    }
    // The loading screen after its first frame, drawn.
    void OpenLoadingScreen() {
        LoadLoading();
        Frame();
        renderer.Draw();
    }
    Engine::Entity* Part(const std::string& name) {
        Engine::Entity* screen = Engine::Entity::Find("UICanvas");
        Engine::Entity* part = screen ? screen->FindDescendant(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    // The drawn frame's pixels (32-bit, one per word).
    std::vector<uint32_t> Pixels() {
        SDL_RenderFlush(surface->Renderer());
        const SDL_Surface* pixels = surface->OffscreenPixels();
        std::vector<uint32_t> words(static_cast<size_t>(pixels->w) * pixels->h);
        for (int y = 0; y < pixels->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
            std::memcpy(&words[static_cast<size_t>(y) * pixels->w], row, static_cast<size_t>(pixels->w) * 4);
        }
        return words;
    }
    // What the banner's title draws: the pixels that change when the frame
    // is drawn again without it, and the screen box around them.
    struct Ink {
        Box box;
        std::vector<uint32_t> pixels;  // the frame inside the box, row by row
    };
    Ink TitleInk() {
        const std::vector<uint32_t> with = Pixels();
        Engine::Entity* title = Part("title");
        if (!title) return {};
        title->SetActive(false);
        renderer.Draw();
        const std::vector<uint32_t> without = Pixels();
        title->SetActive(true);
        renderer.Draw();
        Ink ink;
        for (size_t i = 0; i < with.size(); ++i) {
            if (with[i] != without[i]) ink.box.Add(static_cast<int>(i % kWidth), static_cast<int>(i / kWidth));
        }
        for (int y = ink.box.top; y <= ink.box.bottom; ++y) {
            for (int x = ink.box.left; x <= ink.box.right; ++x) {
                ink.pixels.push_back(with[static_cast<size_t>(y) * kWidth + x]);
            }
        }
        return ink;
    }
    // The screen box of an image's drawn sprite.
    static Box ScreenBoxOf(const Engine::Image& image) {
        const Engine::Rect r = image.DrawRect();
        const Engine::RectTransform* rect = image.GetEntity().GetRect();
        Engine::Canvas* canvas = Engine::Canvas::Of(image.GetEntity());
        Box box;
        if (!rect || !canvas) return box;
        for (Engine::Vec2 corner : {Engine::Vec2(r.x, r.y), Engine::Vec2(r.x + r.width, r.y + r.height)}) {
            const Engine::Vec2 p = canvas->WorldToScreen(rect->TransformPoint(Engine::Vec3(corner, 0)));
            box.Add(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        }
        return box;
    }
    // Where the sprite's own ink lands on screen when it fills `drawn`.
    static Box ExpectedInk(const Engine::Sprite& sprite, const Box& drawn) {
        std::shared_ptr<Engine::Texture> picture = Engine::Texture::FromBytes(sprite.Bytes(), sprite.Name());
        Box ink;
        if (!picture) return ink;
        const int w = picture->Width(), h = picture->Height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (picture->Pixels()[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) ink.Add(x, y);
            }
        }
        const double sx = static_cast<double>(drawn.right - drawn.left) / w;
        const double sy = static_cast<double>(drawn.bottom - drawn.top) / h;
        return {static_cast<int>(drawn.left + ink.left * sx), static_cast<int>(drawn.top + ink.top * sy),
                static_cast<int>(drawn.left + (ink.right + 1) * sx),
                static_cast<int>(drawn.top + (ink.bottom + 1) * sy)};
    }
    int TextTitleLines() const { return LinesWith("the title shows as text"); }

    static constexpr int kWidth = 540, kHeight = 1170;
    std::unique_ptr<Engine::RenderSurface> surface = Engine::RenderSurface::CreateOffscreen(kWidth, kHeight);
    Engine::Renderer renderer{*surface};
    LanguageTest::DeviceLanguage device{"English"};
};

TEST_F(LoadingTitleTest, TheBannerShowsTheWordmarkOfThePlayersLanguageFittedToItsBox) {
    std::map<std::vector<uint32_t>, std::string> pictures;
    std::set<std::string> sprites;
    for (const std::string& language : Vantor::Language::Instance().GetLanguageConfig()) {
        SCOPED_TRACE(language);
        Speak(language);
        OpenLoadingScreen();
        Engine::Entity* wordmark = Part("titleWordmark");
        Engine::Entity* label = Part("titleLabel");
        Engine::Entity* shadow = Part("titleShadow");
        ASSERT_TRUE(wordmark && label && shadow);
        EXPECT_TRUE(wordmark->ActiveInHierarchy());
        EXPECT_FALSE(label->ActiveInHierarchy());
        EXPECT_FALSE(shadow->ActiveInHierarchy());
        auto* image = wordmark->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        const std::shared_ptr<Engine::Sprite> sprite = image->GetSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Name(), Vantor::LanguageManager::Instance().GetSprite("Title-Wordmark").value_or(""));
        sprites.insert(sprite->Name());

        // Drawn whole at its own aspect inside the title box, and what shows
        // on screen is the sprite's ink where the fitted sprite puts it.
        const Box drawn = ScreenBoxOf(*image);
        const float boxAspect = (drawn.right - drawn.left) / static_cast<float>(drawn.bottom - drawn.top);
        EXPECT_NEAR(boxAspect, sprite->Size().x / sprite->Size().y, 0.05f);
        const Engine::Vec2 titleBox = wordmark->GetRect()->Size();
        EXPECT_LE(image->DrawRect().width, titleBox.x + 0.5f);
        EXPECT_LE(image->DrawRect().height, titleBox.y + 0.5f);
        const Ink ink = TitleInk();
        ASSERT_FALSE(ink.box.Empty());
        const Box expected = ExpectedInk(*sprite, drawn);
        EXPECT_NEAR(ink.box.left, expected.left, 2) << ink.box << " against " << expected;
        EXPECT_NEAR(ink.box.right, expected.right, 2) << ink.box << " against " << expected;
        EXPECT_NEAR(ink.box.top, expected.top, 2) << ink.box << " against " << expected;
        EXPECT_NEAR(ink.box.bottom, expected.bottom, 2) << ink.box << " against " << expected;
        const auto [seen, fresh] = pictures.emplace(ink.pixels, language);
        EXPECT_TRUE(fresh) << "the same title as " << seen->second;
        EXPECT_EQ(TextTitleLines(), 0);
    }
    EXPECT_EQ(sprites.size(), 10u);
}

// The language's atlas gone from the bundle, or there without its wordmark.
TEST_F(LoadingTitleTest, WithoutTheLanguagesWordmarkTheTitleShowsAsTextWithOneLine) {
    struct Case {
        const char* what;
        bool atlasInBundle;
        const char* line;
    };
    const Case cases[] = {
        {"no atlas", false, "PPLoadingPanel: no atlas English; the title shows as text"},
        {"no sprite", true, "PPLoadingPanel: no sprite title_English in the atlas English; the title shows as text"},
    };
    Vantor::SpriteManager& sprites = Vantor::SpriteManager::Instance();
    Vantor::AssetsManager& bundles = Vantor::AssetsManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Whatever an earlier screen loaded goes, so this one loads afresh.
        sprites.RemoveAtlas("atlas", "English");
        if (bundles.FindLoaded("atlas")) bundles.RemoveAssetBundle("atlas");
        TestSupport::ContentFolder copy;
        if (c.atlasInBundle) {
            ASSERT_NE(sprites.LoadAtlas("atlas", "English"), nullptr);
            sprites.RemoveSprite("title_English");
        } else {
            // The packed bundles as built, the atlas bundle without the English folder.
            const std::filesystem::path built = Engine::ContentPaths::StreamingAssetsDir();
            std::filesystem::copy(built, copy.Path(), std::filesystem::copy_options::recursive);
            TestSupport::ZipEntries entries = ReadZip(built / "AssetBundles" / "atlas");
            const size_t before = entries.size();
            std::erase_if(entries, [](const auto& e) { return e.first.starts_with("English/"); });
            ASSERT_LT(entries.size(), before);
            TestSupport::WriteZip(copy / "AssetBundles/atlas", entries);
            Engine::ContentPaths::SetStreamingAssetsDir(copy.Path());
        }

        OpenLoadingScreen();
        Engine::Entity* wordmark = Part("titleWordmark");
        Engine::Entity* label = Part("titleLabel");
        Engine::Entity* shadow = Part("titleShadow");
        ASSERT_TRUE(wordmark && label && shadow);
        EXPECT_FALSE(wordmark->ActiveInHierarchy());
        EXPECT_TRUE(label->ActiveInHierarchy());
        EXPECT_TRUE(shadow->ActiveInHierarchy());
        auto* text = label->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), "Claw Miner");
        // The text is drawn on the banner: white letters over its gold.
        const Ink ink = TitleInk();
        ASSERT_FALSE(ink.box.Empty());
        const SDL_PixelFormat* format = surface->OffscreenPixels()->format;
        const auto white = std::count_if(ink.pixels.begin(), ink.pixels.end(), [format](uint32_t p) {
            uint8_t r, g, b;
            SDL_GetRGB(p, format, &r, &g, &b);
            return r > 245 && g > 245 && b > 245;
        });
        EXPECT_GT(static_cast<size_t>(white), ink.pixels.size() / 10);

        // One line, and the screen goes on.
        RunFor(1);
        EXPECT_EQ(TextTitleLines(), 1);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_NE(Engine::Entity::Find("UICanvas"), nullptr);

        bundles.RemoveAssetBundle("atlas");
        sprites.RemoveAtlas("atlas", "English");
        Engine::ContentPaths::ResetOverrides();
    }
}

}  // namespace
