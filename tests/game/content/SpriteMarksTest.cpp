// The game's SVG sprites as SDL_image draws them. Its SVG renderer draws no
// <text>, so a mark written as text is lost: every mark must be a shape, and
// the marks of the cash tokens and the mystery bag must show.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "support/ContentTestSupport.h"
#include "support/PictureTestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(CLAWMINER_SOURCE_DIR) / "content";

using TestSupport::Near;
using TestSupport::PixelOf;

TEST(SpriteContent, NoSvgSpriteWritesItsMarksAsText) {
    int sprites = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kContent)) {
        if (e.path().extension() != ".svg") continue;
        ++sprites;
        const std::vector<uint8_t> bytes = TestSupport::ReadFile(e.path());
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(text.find("<text"), std::string::npos) << fs::relative(e.path(), kContent);
    }
    EXPECT_GT(sprites, 50) << "the sprites were not found under " << kContent;
}

TEST(SpriteContent, TheTokenAndBagMarksAreDrawn) {
    struct Case {
        const char* file;
        int x, y;  // a point on the mark, in the sprite's own pixels
        TestSupport::Rgb mark;
    };
    const TestSupport::Rgb white{0xff, 0xff, 0xff}, yellow{0xff, 0xd5, 0x4a};
    const Case cases[] = {
        {"ore_pp.svg", 50, 22, white},         // the "$" bar, not the green coin under it
        {"ore_am.svg", 61, 50, white},         // the "a" stem, not the gold coin
        {"ore_mystery.svg", 80, 86, yellow},   // the top of the "?", not the purple bag
        {"ore_mystery.svg", 80, 129, yellow},  // and its dot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        std::shared_ptr<Engine::Texture> picture = TestSupport::DecodePicture(kContent / "bundles/atlas/Common" / c.file);
        ASSERT_NE(picture, nullptr);
        ASSERT_LT(c.x, picture->Width());
        ASSERT_LT(c.y, picture->Height());
        const TestSupport::Rgb seen = PixelOf(*picture, c.x, c.y);
        EXPECT_TRUE(Near(seen, c.mark)) << "seen " << TestSupport::ToString(seen);
    }
}

}  // namespace
