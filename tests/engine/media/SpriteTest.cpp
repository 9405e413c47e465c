/*
 * Builds sprites from SVG and PNG bytes and atlases from folders and zipped bundles, then checks
 * sizes, pixels and log lines. Sprite bytes are made in memory or, for PNG, saved through
 * SDL_image into a temporary content folder and read back. Atlas tests write an atlas.json index
 * with its images first, because loading reads both. Bytes that are no usable image give nullptr
 * and a log line, while a bad entry in an atlas costs only that entry or its faulty setting.
 * LogCapture objects are created just before the calls whose messages they check.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteAtlas.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Engine::Sprite;
using Engine::SpriteAtlas;
using Engine::Vec2;
using TestSupport::WriteFile;

// The length comes from the string_view, so text passed as a C string ends at its first zero byte.
// That is enough for the SVG and plain text used here.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A PNG of one colour, written by SDL_image.
std::vector<uint8_t> SolidPng(const TestSupport::ContentFolder& folder, int width, int height, SDL_Color color) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, the same order in
    // which the tests read pixels back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    std::filesystem::path file = folder / "solid.png";
    // The image takes a detour through a file in the test's folder, and a second call with the
    // same folder overwrites it. The surface can be freed once it is saved.
    EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return TestSupport::ReadFile(file);
}

// Rows are packed with four bytes per pixel: (20, 20) in an image 80 wide starts at (20 * 80 + 20)
// * 4 = 6480. The pointer is valid only while `p` lives, and nothing checks the range, so callers
// assert the width and height first.
const uint8_t* PixelAt(const Engine::SpritePixels& p, int x, int y) {
    return p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
}

TEST(Sprite, TheNaturalSizeOfAnSvgIsItsDocumentSize) {
    struct Case {
        const char* svg;
        Vec2 size;
    };
    // Absolute width and height win over the viewBox, which fills in what is missing. With only
    // width 80 and a 40 by 20 viewBox, the height is 80 * 20 / 40 = 40. A percentage counts as
    // missing, and 72pt and 1in are both 96 pixels. The last case puts a byte order mark, an XML
    // declaration and a false tag in a comment before the root, and stroke-width must not be taken
    // for width.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64"/>)", {96, 64}},
        {R"(<svg width="96px" height='64px' viewBox="0 0 10 10"></svg>)", {96, 64}},
        {R"(<svg viewBox="0 0 120 80"></svg>)", {120, 80}},
        {R"(<svg viewBox="-5,-5,40,20" width="80"></svg>)", {80, 40}},
        {R"(<svg height="100%" viewBox="0 0 30 60"></svg>)", {30, 60}},
        {R"(<svg width="72pt" height="1in"></svg>)", {96, 96}},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svgfake width=\"1\"> -->\n"
         R"(<svg stroke-width="3" width="48" height="24"><rect width="9" height="9"/></svg>)",
         {48, 24}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Sprite> sprite = Sprite::FromBytes("s", Bytes(c.svg));
        ASSERT_NE(sprite, nullptr) << c.svg;
        EXPECT_EQ(sprite->GetFormat(), Sprite::Format::Svg);
        EXPECT_FLOAT_EQ(sprite->Size().x, c.size.x) << c.svg;
        EXPECT_FLOAT_EQ(sprite->Size().y, c.size.y) << c.svg;
    }
    // Nothing to go by, relative units without a viewBox, a viewBox of zero width, and a width
    // that is a plain number but too large.
    const char* unsized[] = {R"(<svg></svg>)", R"(<svg width="50%" height="2em"></svg>)",
                             R"(<svg viewBox="0 0 0 10"/>)", R"(<svg width="99999" height="5"/>)"};
    for (const char* svg : unsized) {
        // A new capture for each case, so a message logged for an earlier one cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        EXPECT_EQ(Sprite::FromBytes("unsized", Bytes(svg)), nullptr) << svg;
        EXPECT_TRUE(log.Contains("sprite 'unsized': the SVG gives no usable size")) << svg;
    }
}

TEST(Sprite, ThePngSizeComesFromItsHeaderAndOtherBytesAreRefused) {
    TestSupport::ContentFolder folder;
    // Width and height differ so that swapping them would show.
    std::vector<uint8_t> png = SolidPng(folder, 7, 3, {63, 169, 245, 255});
    std::shared_ptr<Sprite> sprite = Sprite::FromBytes("sky", png);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetFormat(), Sprite::Format::Png);
    EXPECT_EQ(sprite->Size(), Vec2(7, 3));
    EXPECT_EQ(sprite->Bytes(), png);

    // A PNG header holds the width in bytes 16 to 19 and the height in bytes 20 to 23, so 20 bytes
    // keep the signature and the width but lose the height.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + 20);
    for (const auto& bad : {truncated, Bytes("GIF89a....."), Bytes("")}) {
        TestSupport::LogCapture log;
        EXPECT_EQ(Sprite::FromBytes("bad", bad), nullptr);
        EXPECT_TRUE(log.Contains("sprite 'bad': not an SVG or PNG image"));
    }
}

TEST(Sprite, RasterizesAtTheRequestedSize) {
    std::shared_ptr<Sprite> bar = Sprite::FromBytes(
        "bar", Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                     R"(<rect x="0" y="0" width="10" height="10" fill="#f5b301"/>)"
                     R"(<rect x="10" y="0" width="10" height="10" fill="#5a3a1a"/></svg>)"));
    ASSERT_NE(bar, nullptr);
    Engine::SpritePixels natural = bar->Rasterize();
    EXPECT_EQ(natural.width, 20);
    EXPECT_EQ(natural.height, 10);
    // A zero side is worked out from the other one: 80 * 10 / 20 = 40.
    Engine::SpritePixels wide = bar->Rasterize(80, 0);  // height follows the aspect
    ASSERT_EQ(wide.width, 80);
    ASSERT_EQ(wide.height, 40);
    // The rows carry no padding, which PixelAt relies on.
    ASSERT_EQ(wide.rgba.size(), 80u * 40u * 4u);
    // The two colours meet at x = 40 in the widened image. Columns 20 and 60 lie in the middle of
    // each half, away from any blending at the seam.
    const uint8_t* gold = PixelAt(wide, 20, 20);
    EXPECT_EQ((std::vector<int>{gold[0], gold[1], gold[2], gold[3]}), (std::vector<int>{0xf5, 0xb3, 0x01, 0xff}));
    const uint8_t* brown = PixelAt(wide, 60, 20);
    EXPECT_EQ((std::vector<int>{brown[0], brown[1], brown[2], brown[3]}), (std::vector<int>{0x5a, 0x3a, 0x1a, 0xff}));

    TestSupport::ContentFolder folder;
    std::shared_ptr<Sprite> sky = Sprite::FromBytes("sky", SolidPng(folder, 4, 2, {63, 169, 245, 255}));
    ASSERT_NE(sky, nullptr);
    // Here the width is the derived side: 6 * 4 / 2 = 12.
    Engine::SpritePixels scaled = sky->Rasterize(0, 6);
    ASSERT_EQ(scaled.width, 12);
    ASSERT_EQ(scaled.height, 6);
    // The last pixel of the last row: scaling one solid colour must not change it even at the
    // corner.
    const uint8_t* p = PixelAt(scaled, 11, 5);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{63, 169, 245, 255}));
}

TEST(SpriteAtlas, AFolderAtlasKeepsGoodSpritesInOrderAndSkipsBadEntries) {
    TestSupport::ContentFolder folder;
    const char* coin = R"(<svg width="96" height="96"><circle cx="48" cy="48" r="40" fill="#f5b301"/></svg>)";
    WriteFile(folder / "Claw/coin.svg", coin);
    WriteFile(folder / "Claw/hook.svg", R"(<svg viewBox="0 0 64 96"/>)");
    WriteFile(folder / "Claw/notes.svg", "plain words");
    // A valid image just outside the atlas folder, so the entry that points to it can fail only
    // because of its path.
    WriteFile(folder / "secret.svg", coin);
    // Seven entries, of which only the first and the last give a sprite. The log counts them from
    // 0, so the entry without a name is "sprite 2" and the bare string is "sprite 3".
    WriteFile(folder / "Claw/atlas.json", R"({"sprites": [
        {"name": "coin", "file": "coin.svg", "pivot": [0.5, 0], "border": [4, 5, 6, 7]},
        {"name": "lost", "file": "lost.svg"},
        {"file": "coin.svg"},
        "coin",
        {"name": "escape", "file": "../secret.svg"},
        {"name": "notes", "file": "notes.svg"},
        {"name": "hook", "file": "hook.svg", "pivot": "top"}]})");

    TestSupport::LogCapture log;
    std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::FromFolder(folder / "Claw");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Claw");
    ASSERT_EQ(atlas->SpriteCount(), 2u);
    EXPECT_EQ(atlas->GetSprites()[0]->Name(), "coin");
    EXPECT_EQ(atlas->GetSprites()[1]->Name(), "hook");
    EXPECT_EQ(atlas->GetSprite("coin")->Pivot(), Vec2(0.5f, 0));
    EXPECT_EQ(atlas->GetSprite("coin")->Border(), (Engine::SpriteBorder{4, 5, 6, 7}));
    // An unreadable pivot does not cost the sprite: it is kept and its pivot is the centre.
    EXPECT_EQ(atlas->GetSprite("hook")->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(atlas->GetSprite("hook")->Size(), Vec2(64, 96));
    EXPECT_EQ(atlas->GetSprite("lost"), nullptr);
    for (const char* line : {"('lost'): cannot read 'lost.svg'", "sprite 2 needs a \"name\" and a \"file\"",
                             "sprite 3 needs a \"name\" and a \"file\"", "('escape'): file outside the atlas folder",
                             "sprite 'notes': not an SVG or PNG image", "('hook'): \"pivot\" is not [x, y]"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }

    // Here the index itself has the wrong shape, an object where a list is needed, so there is no
    // atlas at all instead of one with fewer sprites.
    WriteFile(folder / "Broken/atlas.json", R"({"sprites": {"coin": "coin.svg"}})");
    EXPECT_EQ(SpriteAtlas::FromFolder(folder / "Broken"), nullptr);
    EXPECT_EQ(SpriteAtlas::FromFolder(folder / "Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("the index is not a JSON object with a \"sprites\" list"));
    EXPECT_TRUE(log.Contains("no readable atlas.json"));
}

TEST(SpriteAtlas, ABundleAtlasIsFoundByItsFolderPathOrByItsName) {
    TestSupport::ContentFolder folder;
    TestSupport::WriteZip(folder / "atlas",
                          {{"Assets/Atlas/Common/atlas.json", R"({"sprites": [{"name": "coin", "file": "coin.svg"}]})"},
                           {"Assets/Atlas/Common/coin.svg", R"(<svg width="96" height="96"/>)"}});
    std::shared_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::FromFile(folder / "atlas");
    ASSERT_NE(bundle, nullptr);
    // Either the last folder name or the full path inside the bundle finds the atlas, and its name
    // is the last folder name both times.
    for (const char* path : {"Common", "Assets/Atlas/Common"}) {
        std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::FromBundle(*bundle, path);
        ASSERT_NE(atlas, nullptr) << path;
        EXPECT_EQ(atlas->Name(), "Common");
        ASSERT_NE(atlas->GetSprite("coin"), nullptr);
        EXPECT_EQ(atlas->GetSprite("coin")->Size(), Vec2(96, 96));
    }
    TestSupport::LogCapture log;
    // Part of the path is not enough, even though the full path ends with it.
    EXPECT_EQ(SpriteAtlas::FromBundle(*bundle, "Atlas/Common"), nullptr);
    EXPECT_TRUE(log.Contains("no atlas.json for it in the bundle"));
}

}  // namespace
