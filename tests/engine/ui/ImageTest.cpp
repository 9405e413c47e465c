// Images: sprites by name, native size, aspect, and the shown part of a fill.

#include <cmath>
#include <string>

#include "UiTestSupport.h"
#include "engine/media/Sprite.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Runs Image against sprites built in memory and against areas and points worked out by hand. One
// test follows an image through a found name, a missing name and a sprite set directly. The other
// sends a table of fill settings through a single image and judges each VisibleShape polygon by
// SignedArea and a point check. Points are measured from the rect's centre, with y upwards.
std::shared_ptr<Sprite> MakeSprite(const std::string& name, int w, int h) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                            "\" height=\"" + std::to_string(h) + "\"><rect width=\"10\" height=\"10\"/></svg>";
    // The inner rect is 10 x 10 whatever w and h are, so a native size of 120 x 80 has to come
    // from the svg's own attributes.
    return Sprite::FromBytes(name, std::vector<uint8_t>(svg.begin(), svg.end()));
}

// Area of a polygon (shoelace); positive when counter-clockwise.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        // The modulo above pairs the last point with the first, closing the outline. An empty
        // polygon never enters the loop and gives 0.
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

class ImageTest : public UiFixture {
protected:
    // The resolver is static and the test's lambda refers to locals of the test body, so it must
    // not outlive the test.
    ~ImageTest() override { Image::SetSpriteResolver({}); }
};

TEST_F(ImageTest, SpritesResolveByNameAndGiveTheNativeSize) {
    std::shared_ptr<Sprite> claw = MakeSprite("claw", 120, 80);
    ASSERT_NE(claw, nullptr);
    int lookups = 0;
    Image::SetSpriteResolver([&](const std::string& name) {
        ++lookups;
        return name == "claw" ? claw : nullptr;
    });
    Entity* root = MakeCanvas("UICanvas");
    auto* image = MakeImage(root, "claw", {0, 0}, {10, 10})->GetComponent<Image>();
    image->SpriteName("claw");
    EXPECT_EQ(image->GetSprite(), claw);
    image->SetNativeSize();
    EXPECT_EQ(image->GetEntity().GetRect()->Size(), (Vec2{120, 80}));

    image->SpriteName("missing");
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite(), nullptr);
    // One lookup for "claw" and one for "missing", though GetSprite ran three times.
    EXPECT_EQ(lookups, 2);  // a missing name is not looked up again and again
    image->SetNativeSize();  // nothing to size to
    EXPECT_EQ(image->GetEntity().GetRect()->Size(), (Vec2{120, 80}));

    // Set directly, the sprite keeps its name for copies.
    image->SetSprite(claw);
    EXPECT_EQ(image->SpriteName(), "claw");

    // Preserving the aspect centres the sprite inside a rect of another shape.
    image->GetEntity().GetRect()->SizeDelta({300, 300});
    EXPECT_EQ(image->DrawRect(), (Rect{-150, -150, 300, 300}));
    image->PreserveAspect(true);
    // The sprite is 3:2, so the width limits it: 300 / 120 = 2.5, and 80 x 2.5 = 200 high, leaving
    // 50 free above and below.
    EXPECT_EQ(image->DrawRect(), (Rect{-150, -100, 300, 200}));
}

TEST_F(ImageTest, FillAmountIsClampedAndShapesTheShownPart) {
    Entity* root = MakeCanvas("UICanvas");
    auto* image = MakeImage(root, "mask2", {0, 0}, {200, 100})->GetComponent<Image>();
    // NaN needs its own case because it compares false with both limits and would slip through a
    // plain clamp.
    for (auto [set, expected] : {std::pair{0.4f, 0.4f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image->FillAmount(set);
        EXPECT_FLOAT_EQ(image->FillAmount(), expected) << set;
    }

    struct Case {
        const char* what;
        Image::FillMethod method;
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
        float area;      // of 200 x 100 = 20000
        Vec2 contains;   // a point in the shown part
        Vec2 excludes;   // a point outside it
    };
    // The rect spans -100 to 100 by -50 to 50. A quarter from the left is the strip from x = -100
    // to -50, 50 x 100 = 5000. A radial quarter from the top, clockwise, is the upper right
    // quadrant, also 100 x 50 = 5000.
    const Case cases[] = {
        {"no fill ignores the amount", Image::FillMethod::None, Image::FillOrigin::Bottom, true, 0.3f, 20000, {90, 0}, {500, 0}},
        {"horizontal from the left", Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.25f, 5000, {-80, 0}, {0, 0}},
        {"horizontal from the right", Image::FillMethod::Horizontal, Image::FillOrigin::Right, true, 0.25f, 5000, {80, 0}, {0, 0}},
        {"vertical from the top", Image::FillMethod::Vertical, Image::FillOrigin::Top, true, 0.5f, 10000, {0, 25}, {0, -25}},
        {"radial half, clockwise from the bottom", Image::FillMethod::Radial360, Image::FillOrigin::Bottom, true, 0.5f, 10000, {-50, 0}, {50, 0}},
        {"radial half, counter-clockwise", Image::FillMethod::Radial360, Image::FillOrigin::Bottom, false, 0.5f, 10000, {50, 0}, {-50, 0}},
        {"radial quarter from the top, clockwise", Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.25f, 5000, {50, 25}, {-50, 25}},
        {"radial three quarters", Image::FillMethod::Radial360, Image::FillOrigin::Right, false, 0.75f, 15000, {-50, -25}, {50, -25}},
        {"empty", Image::FillMethod::Radial360, Image::FillOrigin::Bottom, true, 0, 0, {1000, 1000}, {0, 0}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->FillClockwise(c.clockwise);
        image->FillAmount(c.amount);
        const std::vector<Vec2> shape = image->VisibleShape();
        EXPECT_NEAR(SignedArea(shape), c.area, 1) << c.what;  // counter-clockwise, right size
        // Inside a fan from the first point: some triangle contains it.
        auto inside = [&](Vec2 p) {
            // Fewer than three points make no triangle, so an empty shape contains nothing. The
            // three-quarter shape is concave, and a fan covers it exactly only from a point that
            // sees every corner, such as the centre.
            for (size_t i = 1; i + 1 < shape.size(); ++i) {
                Vec2 a = shape[0], b = shape[i], d = shape[i + 1];
                auto cross = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
                if (cross(a, b, p) >= 0 && cross(b, d, p) >= 0 && cross(d, a, p) >= 0) return true;
            }
            return false;
        };
        // The empty case has no inside point; its {1000, 1000} only fills the field.
        if (c.area > 0) {
            EXPECT_TRUE(inside(c.contains)) << c.what;
        }
        EXPECT_FALSE(inside(c.excludes)) << c.what;
    }
}

}  // namespace
