// The renderer drawing a small UI tree into an offscreen 540 x 1170 surface;
// colours are checked at known pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/media/AnimationComponents.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiComponents.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"
#include "support/PictureTestSupport.h"

using namespace Engine;

namespace {

class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        RegisterUiComponents();
        surface = RenderSurface::CreateOffscreen(540, 1170);
        renderer = std::make_unique<Renderer>(*surface);
        renderer->Background(Color{0, 0, 0, 1}, Color{0, 0, 0, 1});
    }
    ~RendererTest() override { Screen::Reset(); }

    // Builds the scene from JSON under one overlay canvas scaled from 1080 x 2340.
    void Build(const char* children) {
        std::string text = std::string(R"({"name": "UICanvas", "rect": {},
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": )") + children + "}";
        templ = EntitySerializer::FromJson(nlohmann::json::parse(text), "test");
        Entity::Instantiate(*templ);
        app.Step();
        renderer->Draw();
    }
    // The colour at layout coordinates (1080 x 2340, origin top-left, y down).
    Color At(float lx, float ly) {
        return *surface->PixelAt(static_cast<int>(lx / 2), static_cast<int>(ly / 2));
    }
    static bool Near(Color a, Color b) {
        auto close = [](float x, float y) { return std::fabs(x - y) < 0.02f; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }

    TestSupport::LogCapture log;
    Application app;
    std::unique_ptr<RenderSurface> surface;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Entity> templ;
};

TEST_F(RendererTest, PlainImagesDrawInTreeOrderWithTintAndRotation) {
    Build(R"([
        {"name": "red", "rect": {"position": [-300, 0], "size": [200, 200]},
         "components": [{"type": "Image", "color": "#ff0000"}]},
        {"name": "blue", "rect": {"position": [-250, 0], "size": [200, 200]},
         "components": [{"type": "Image", "color": "#0000ff"}]},
        {"name": "diamond", "rect": {"position": [300, 0], "size": [200, 200]}, "transform": {"rotation": 45},
         "components": [{"type": "Image", "color": "#00ff00"}]},
        {"name": "hidden", "active": false, "rect": {"position": [0, 600], "size": [200, 200]},
         "components": [{"type": "Image", "color": "#ffffff"}]}
    ])");
    // Centre of the screen is layout (540, 1170).
    EXPECT_TRUE(Near(At(540 - 380, 1170), Color{1, 0, 0})) << "red, left part";
    EXPECT_TRUE(Near(At(540 - 250, 1170), Color{0, 0, 1})) << "blue drawn over red";
    EXPECT_TRUE(Near(At(540 + 300, 1170 - 130), Color{0, 1, 0})) << "the rotated square reaches up past its edge";
    EXPECT_TRUE(Near(At(540 + 300 + 90, 1170 - 90), Color{0, 0, 0})) << "its corner area is empty";
    EXPECT_TRUE(Near(At(540, 1170 - 600), Color{0, 0, 0})) << "inactive objects are skipped";
}

TEST_F(RendererTest, RadialFillShowsOnlyItsShareAndTextIsDrawn) {
    Build(R"([
        {"name": "timer", "rect": {"position": [0, 400], "size": [400, 400]},
         "components": [{"type": "Image", "color": "#ffffff", "fillMethod": "radial360", "fillOrigin": "top",
                         "fillClockwise": true, "fillAmount": 0.25}]},
        {"name": "label", "rect": {"position": [0, -400], "size": [800, 200]},
         "components": [{"type": "Text", "text": "LEVEL 12", "fontSize": 120, "color": "#ffff00"}]}
    ])");
    const float cy = 1170 - 400;
    EXPECT_TRUE(Near(At(540 + 100, cy - 100), Color{1, 1, 1})) << "the top-right quarter is filled";
    EXPECT_TRUE(Near(At(540 - 100, cy - 100), Color{0, 0, 0})) << "the top-left quarter is not";
    EXPECT_TRUE(Near(At(540 + 100, cy + 100), Color{0, 0, 0})) << "nor the bottom-right";
    // Some yellow pixels in the label's box.
    int yellow = 0;
    for (int x = 540 - 400; x < 540 + 400; x += 4) {
        for (int y = 1170 + 300; y < 1170 + 500; y += 4) {
            Color c = At(static_cast<float>(x), static_cast<float>(y));
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ++yellow;
        }
    }
    EXPECT_GT(yellow, 20);
    EXPECT_GE(renderer->LastDrawCalls(), 2);
}

TEST_F(RendererTest, UnchangedTextIsNotRenderedAgainAndScreenshotsAreWritten) {
    Build(R"([{"name": "label", "rect": {"size": [600, 200]},
               "components": [{"type": "Text", "text": "Claw Miner", "fontSize": 80}]}])");
    const size_t cached = renderer->CachedTextureCount();
    for (int i = 0; i < 5; ++i) {
        app.Step();
        renderer->Draw();
    }
    EXPECT_EQ(renderer->CachedTextureCount(), cached);
    // A folder of its own: another run of this test beside this one (a second
    // checkout's suite on the same machine) writes the same file name.
    TestSupport::ContentFolder folder;
    const std::string path = (folder / "render_test.png").string();
    EXPECT_TRUE(surface->SavePng(path));
    // The file holds the frame: its size, and the label's pixels as drawn.
    std::shared_ptr<Texture> shot = TestSupport::DecodePicture(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 1170);
    int lit = 0;
    for (int x = 270 - 150; x < 270 + 150; x += 3) {
        const TestSupport::Rgb saved = TestSupport::PixelOf(*shot, x, 585);
        const Color drawn = *surface->PixelAt(x, 585);
        EXPECT_TRUE(TestSupport::Near(saved, {static_cast<int>(std::lround(drawn.r * 255)),
                                              static_cast<int>(std::lround(drawn.g * 255)),
                                              static_cast<int>(std::lround(drawn.b * 255))},
                                      1))
            << "x " << x;
        if (saved.r > 128) ++lit;
    }
    EXPECT_GT(lit, 5) << "the label's letters are in the picture";
}

}  // namespace

// Every size and style of a font is drawn through one handle on the font
// file (a handle costs a few hundred KB; a label scaling in passes through
// many sizes), and each label still shows its own size.
TEST_F(RendererTest, AllSizesAndStylesOfAFontShareOneHandle) {
    Build(R"([
        {"name": "small", "rect": {"position": [0, 600], "size": [900, 200]},
         "components": [{"type": "Text", "text": "Claw", "fontSize": 40, "color": "#ffffff"}]},
        {"name": "big", "rect": {"position": [0, 0], "size": [900, 300]},
         "components": [{"type": "Text", "text": "Claw", "fontSize": 160, "color": "#ffffff"}]},
        {"name": "bold", "rect": {"position": [0, -600], "size": [900, 200]},
         "components": [{"type": "Text", "text": "Claw", "fontSize": 80, "fontStyle": "bold", "color": "#ffffff"}]}
    ])");
    Entity* big = Entity::Find("big");
    for (int i = 0; i < 12; ++i) {  // scaling in
        big->GetTransform().LocalScale({0.4f + 0.05f * static_cast<float>(i), 0.4f + 0.05f * static_cast<float>(i), 1});
        app.Step();
        renderer->Draw();
    }
    EXPECT_EQ(renderer->OpenFontCount(), 1u);
    // The wide label's white pixels span more columns than the small one's.
    auto span = [&](float ly) {
        int first = -1, last = -1;
        for (int x = 0; x < 540; ++x) {
            for (int dy = -20; dy <= 20; dy += 2) {
                if (surface->PixelAt(x, static_cast<int>(ly / 2) + dy)->r > 0.8f) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
        }
        return last - first;
    };
    EXPECT_GT(span(1170), 2 * span(1170 - 600));
}

TEST_F(RendererTest, LiveParticlesAreDrawnAndFadeWithTheirLife) {
    RegisterAnimationComponents();
    // One particle that stays put at the centre: no speed, no gravity.
    Build(R"([
        {"name": "burst", "rect": {"size": [0, 0]},
         "components": [{"type": "ParticleSystem", "burst": 1, "speed": 0, "gravity": 0, "lifetime": 1.0,
                         "duration": 0.1, "size": 80, "color": "#ffff00"}]}
    ])");
    EXPECT_TRUE(Near(At(540, 1170), Color{1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(540, 1300), Color{0, 0, 0, 1}));  // outside the particle
    for (int i = 0; i < 40; ++i) app.Step();  // into the last part of its (drawn) lifetime
    renderer->Draw();
    const ParticleSystem::Particle p = Entity::Find("burst")->GetComponent<ParticleSystem>()->Particles().at(0);
    const float expected = std::clamp((1 - p.age / p.lifetime) / 0.4f, 0.0f, 1.0f);
    ASSERT_LT(expected, 0.95f);
    EXPECT_NEAR(At(540, 1170).r, expected, 0.03f);
    for (int i = 0; i < 30; ++i) app.Step();  // dead
    renderer->Draw();
    EXPECT_TRUE(Near(At(540, 1170), Color{0, 0, 0, 1}));
}

TEST_F(RendererTest, TranslucentFillsBlendOverWhatIsBelowAndStayInsideTheirRect) {
    Build(R"([
        {"name": "white", "rect": {"size": [600, 600]}, "components": [{"type": "Image", "color": "#ffffff"}]},
        {"name": "dim", "rect": {"position": [100, 0], "size": [600, 600]},
         "components": [{"type": "Image", "color": "#00000080"}]}
    ])");
    EXPECT_TRUE(Near(At(500, 1170), Color{0.498f, 0.498f, 0.498f, 1}));  // half black over white
    EXPECT_TRUE(Near(At(260, 1170), Color{1, 1, 1, 1}));                 // white only
    EXPECT_TRUE(Near(At(850, 1170), Color{0, 0, 0, 1}));                 // half black over the black field
    EXPECT_TRUE(Near(At(500, 600), Color{0, 0, 0, 1}));                  // outside both
}

TEST_F(RendererTest, ASpriteTurnedByASteadyAngleLooksTheSameOnceItIsTurnedAheadOfTime) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        R"(<rect width="100" height="50" fill="#ff0000"/><rect y="50" width="100" height="50" fill="#0000ff"/></svg>)";
    std::shared_ptr<Sprite> sprite = Sprite::FromBytes("halves", std::vector<uint8_t>(svg.begin(), svg.end()));
    Image::SetSpriteResolver([&](const std::string& name) { return name == "halves" ? sprite : nullptr; });
    // Red on top, blue below, turned 30 degrees counter-clockwise.
    Build(R"([
        {"name": "ore", "rect": {"size": [300, 300]}, "transform": {"rotation": 30},
         "components": [{"type": "Image", "sprite": "halves"}]}
    ])");
    // Points in the ore's own frame (layout units from its centre, y up),
    // turned like it and read on screen (origin top-left, y down).
    auto sample = [&](float x, float y) {
        const float c = std::cos(30 * kDegToRad), s = std::sin(30 * kDegToRad);
        return At(540 + x * c - y * s, 1170 - (x * s + y * c));
    };
    const std::vector<std::pair<Vec2, Color>> probes = {
        {{0, 100}, Color{1, 0, 0, 1}},    // upper half
        {{-100, 60}, Color{1, 0, 0, 1}},
        {{0, -100}, Color{0, 0, 1, 1}},   // lower half
        {{100, -60}, Color{0, 0, 1, 1}},
        {{200, 0}, Color{0, 0, 0, 1}},    // outside
        {{0, 200}, Color{0, 0, 0, 1}},
    };
    for (const auto& [at, colour] : probes) EXPECT_TRUE(Near(sample(at.x, at.y), colour)) << "triangles " << at.x << "," << at.y;
    const size_t textures = renderer->CachedTextureCount();
    for (int i = 0; i < 5; ++i) {
        app.Step();
        renderer->Draw();
    }
    EXPECT_EQ(renderer->CachedTextureCount(), textures + 1) << "the turned copy is made once";
    for (const auto& [at, colour] : probes) EXPECT_TRUE(Near(sample(at.x, at.y), colour)) << "turned copy " << at.x << "," << at.y;
    Image::SetSpriteResolver({});
}

// A panel scaling in and a counter counting up make a new texture at each
// step; the one each replaces goes at once, not when the cache evicts it
// seconds later, so an animation leaves no trail of textures behind.
TEST_F(RendererTest, ATextureReplacedByANewSizeOrTextIsDroppedAtOnce) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
    std::shared_ptr<Sprite> sprite = Sprite::FromBytes("square", std::vector<uint8_t>(svg.begin(), svg.end()));
    Image::SetSpriteResolver([&](const std::string& name) { return name == "square" ? sprite : nullptr; });
    Build(R"([
        {"name": "panel", "rect": {"position": [0, 400], "size": [400, 400]},
         "components": [{"type": "Image", "sprite": "square"}]},
        {"name": "count", "rect": {"position": [0, -600], "size": [600, 200]},
         "components": [{"type": "Text", "text": "0", "fontSize": 80}]}
    ])");
    Entity* panel = Entity::Find("panel");
    TextLabel* count = Entity::Find("count")->GetComponent<TextLabel>();
    ASSERT_NE(count, nullptr);
    const size_t textures = renderer->CachedTextureCount();
    for (int step = 1; step <= 8; ++step) {
        const float scale = 1 + 0.1f * static_cast<float>(step);
        panel->GetTransform().LocalScale({scale, scale, 1});
        count->SetText(std::to_string(step * 10));
        for (int i = 0; i < 4; ++i) {  // long enough for the new size to be rasterised
            app.Step();
            renderer->Draw();
        }
        EXPECT_EQ(renderer->CachedTextureCount(), textures) << "step " << step;
    }
    // The panel is drawn at its last size: 1.8 x 400 layout units wide.
    EXPECT_TRUE(Near(At(540 + 350, 1170 - 400), Color{1, 0, 0}));
    EXPECT_TRUE(Near(At(540 + 380, 1170 - 400), Color{0, 0, 0}));
    Image::SetSpriteResolver({});
}

// One sprite shown at two sizes at once (a coin in the top bar and on a
// wheel) gets a raster at each size: neither is stretched from the other's
// raster frame after frame, so the larger looks as it does on its own.
TEST_F(RendererTest, ASpriteShownAtTwoSizesAtOnceIsRasterisedAtEach) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        R"(<circle cx="32" cy="32" r="30" fill="#ffcc00" stroke="#aa5500" stroke-width="5"/></svg>)";
    std::shared_ptr<Sprite> sprite = Sprite::FromBytes("coin", std::vector<uint8_t>(svg.begin(), svg.end()));
    Image::SetSpriteResolver([&](const std::string& name) { return name == "coin" ? sprite : nullptr; });
    Build(R"([
        {"name": "small", "rect": {"position": [-300, 0], "size": [130, 130]},
         "components": [{"type": "Image", "sprite": "coin"}]},
        {"name": "big", "rect": {"position": [200, 0], "size": [150, 150]},
         "components": [{"type": "Image", "sprite": "coin"}]}
    ])");
    auto bigPixels = [&] {
        std::vector<Color> pixels;
        for (int y = 585 - 40; y < 585 + 40; ++y) {
            for (int x = 370 - 40; x < 370 + 40; ++x) pixels.push_back(*surface->PixelAt(x, y));
        }
        return pixels;
    };
    for (int i = 0; i < 5; ++i) {
        app.Step();
        renderer->Draw();
    }
    const std::vector<Color> together = bigPixels();
    Entity::Find("small")->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        app.Step();
        renderer->Draw();
    }
    const std::vector<Color> alone = bigPixels();
    int differing = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        if (!Near(together[i], alone[i])) ++differing;
    }
    EXPECT_EQ(differing, 0);
    Image::SetSpriteResolver({});
}

// A mask inside a mask: the inner one clips to both, and each gives back the
// clip it found, so what is drawn after it (in the outer mask, and after the
// outer one) is clipped as before it.
TEST_F(RendererTest, ARectMaskRestoresTheClipForWhatIsDrawnAfterIt) {
    Build(R"([
        {"name": "outer", "rect": {"size": [600, 600]}, "components": [{"type": "RectMask"}], "children": [
            {"name": "inner", "rect": {"position": [-150, 0], "size": [200, 200]}, "components": [{"type": "RectMask"}],
             "children": [{"name": "red", "rect": {"size": [1000, 100]}, "components": [{"type": "Image", "color": "#ff0000"}]}]},
            {"name": "green", "rect": {"position": [0, -200], "size": [1000, 100]},
             "components": [{"type": "Image", "color": "#00ff00"}]}]},
        {"name": "blue", "rect": {"position": [0, 700], "size": [1000, 100]},
         "components": [{"type": "Image", "color": "#0000ff"}]}
    ])");
    // The outer mask spans layout x 240..840, y 870..1470; the inner one x 290..490.
    EXPECT_TRUE(Near(At(390, 1170), Color{1, 0, 0})) << "red inside the inner mask";
    EXPECT_TRUE(Near(At(600, 1170), Color{0, 0, 0})) << "red clipped by the inner mask";
    EXPECT_TRUE(Near(At(700, 1370), Color{0, 1, 0})) << "green, drawn after the inner mask, outside it";
    EXPECT_TRUE(Near(At(900, 1370), Color{0, 0, 0})) << "green still clipped by the outer mask";
    EXPECT_TRUE(Near(At(540, 470), Color{0, 0, 1})) << "blue, drawn after the outer mask";
    EXPECT_TRUE(Near(At(1000, 470), Color{0, 0, 1})) << "blue is clipped by nothing";
}

// A sliver of a filled picture (a bar filled from its bottom or its right
// edge by a hair) rounds to a texel on the far edge of the texture; the copy
// must stay inside the texture, so only the sprite's colour or the field
// shows, never whatever lies past the texture's pixels.
TEST_F(RendererTest, AHairlineFillFromTheFarEdgeCopiesOnlyTexelsOfItsTexture) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
    std::shared_ptr<Sprite> sprite = Sprite::FromBytes("solid", std::vector<uint8_t>(svg.begin(), svg.end()));
    Image::SetSpriteResolver([&](const std::string& name) { return name == "solid" ? sprite : nullptr; });
    struct Case {
        const char* method;
        const char* origin;
        float amount;
    };
    // Amounts of at least 0.01 (the copy's tolerance for a texture span), on
    // a 20-pixel texture: the sliver is under a pixel, or one and a half.
    const Case cases[] = {
        {"vertical", "bottom", 0.011f},  {"vertical", "bottom", 0.02f},  {"vertical", "bottom", 0.024f},
        {"vertical", "bottom", 0.075f},  {"horizontal", "right", 0.011f}, {"horizontal", "right", 0.02f},
        {"horizontal", "right", 0.024f}, {"horizontal", "right", 0.075f},
    };
    // Each case at ten sub-pixel offsets (a layout unit is half a pixel), so
    // some slivers straddle a pixel edge and are drawn one pixel thick.
    std::string children = "[";
    for (size_t row = 0; row < std::size(cases); ++row) {
        for (int step = 0; step < 10; ++step) {
            const float x = -486 + 108 * static_cast<float>(step) + 0.2f * static_cast<float>(step);
            const float y = 900 - 120 * static_cast<float>(row) - 0.2f * static_cast<float>(step);
            if (children.size() > 1) children += ",";
            children += R"({"name": "bar", "rect": {"position": [)" + std::to_string(x) + "," + std::to_string(y) +
                        R"(], "size": [40, 40]}, "components": [{"type": "Image", "sprite": "solid", "fillMethod": ")" +
                        cases[row].method + R"(", "fillOrigin": ")" + cases[row].origin +
                        R"(", "fillAmount": )" + std::to_string(cases[row].amount) + "}]}";
        }
    }
    Build((children + "]").c_str());
    for (int i = 0; i < 4; ++i) {  // long enough for the sprite to be rasterised
        app.Step();
        renderer->Draw();
    }
    int red = 0, other = 0;
    for (int y = 0; y < 1170; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Color c = *surface->PixelAt(x, y);
            if (Near(c, Color{1, 0, 0})) {
                ++red;
            } else if (!Near(c, Color{0, 0, 0})) {
                ++other;
            }
        }
    }
    EXPECT_GT(red, 0) << "some slivers are drawn";
    EXPECT_EQ(other, 0);
    Image::SetSpriteResolver({});
}
