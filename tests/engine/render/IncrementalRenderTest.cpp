// The offscreen renderer redraws only what changed since the last frame; a
// second renderer draws every frame whole. Both watch the same scene, stepped
// frame by frame while its parts move, turn, fade, scale in and out, change
// text and order, cross a mask edge and appear and disappear; the two
// pictures must agree in every pixel of every frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/media/AnimationComponents.h"
#include "engine/media/Sprite.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiComponents.h"
#include "support/LogCapture.h"
#include "support/TwinRenderers.h"

using namespace Engine;

namespace {

// Wraps the shapes in a 64 x 64 SVG document and hands its bytes to the sprite loader. The body is
// written in viewBox units, so a shape covering 0 to 64 both ways fills the picture edge to edge.
std::shared_ptr<Sprite> Svg(const std::string& name, const std::string& body) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)" +
                            body + "</svg>";
    return Sprite::FromBytes(name, std::vector<uint8_t>(svg.begin(), svg.end()));
}

// Each test builds a scene with Build and plays it with Run. One Application steps the scene and
// both renderers draw it, so a difference between the pictures comes from the drawing and not from
// two scenes drifting apart.
class IncrementalRenderTest : public ::testing::Test {
protected:
    // Component types are registered before a test can call Build, whose JSON names them by their
    // "type" strings.
    IncrementalRenderTest() {
        RegisterUiComponents();
        RegisterAnimationComponents();
        sprites["sky"] = Svg("sky", R"(<rect width="64" height="40" fill="#3fa9f5"/><rect y="40" width="64" height="24" fill="#7a4a21"/>)");
        sprites["ball"] = Svg("ball", R"(<circle cx="32" cy="32" r="30" fill="#ffcc00" stroke="#aa5500" stroke-width="3"/>)");
        sprites["rays"] = Svg("rays", R"(<path d="M32 32 L28 0 L36 0 Z M32 32 L64 28 L64 36 Z M32 32 L36 64 L28 64 Z )"
                                      R"(M32 32 L0 36 L0 28 Z" fill="#ffe27a" fill-opacity="0.6"/>)"
                                      R"(<circle cx="32" cy="32" r="30" fill="#fff3c4" fill-opacity="0.3"/>)");
        sprites["body"] = Svg("body", R"(<rect x="1" y="1" width="62" height="62" rx="8" fill="#e8d2a0"/>)"
                                      R"(<rect x="8" y="8" width="48" height="48" fill="#c0392b"/>)");
        sprites["card"] = Svg("card", R"(<rect x="2" y="2" width="60" height="60" rx="10" fill="#ffffff" fill-opacity="0.9"/>)"
                                      R"(<rect x="10" y="10" width="20" height="44" fill="#e53935"/>)");
        // The resolver holds a pointer to this fixture and looks names up in its map at the time
        // of the call. A name not in the map gives null.
        Image::SetSpriteResolver([this](const std::string& name) {
            auto it = sprites.find(name);
            return it == sprites.end() ? nullptr : it->second;
        });
        // Both renderers get the same background; a different one in either would show up as a
        // difference wherever the scene leaves it uncovered.
        for (Renderer* r : {&twins.Cached(), &twins.Whole()}) r->Background(Color{0, 0, 0, 1}, Color{0.1f, 0.2f, 0.1f, 1});
    }
    ~IncrementalRenderTest() override {
        // The resolver is set globally and points into this fixture, so it is cleared here, while
        // the sprites map still exists: members are destroyed only after this body has run.
        Image::SetSpriteResolver({});
        Screen::Reset();
    }

    // The argument is a whole JSON array, brackets included, spliced in as the canvas's children.
    // Malformed text makes the parse throw. The template stays in a member, while the tests reach
    // the live objects by name.
    void Build(const std::string& children) {
        const std::string text = R"({"name": "UICanvas", "rect": {},
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": )" + children + "}";
        templ = EntitySerializer::FromJson(nlohmann::json::parse(text), "test");
        Entity::Instantiate(*templ);
    }

    // Steps `frames` frames, changing the scene before each, and compares the
    // two pictures after each; returns how many frames differed.
    int Run(int frames, const std::function<void(int)>& change) {
        // The order matters: the change comes first, the step then lets the scene take it in, and
        // only then are both pictures drawn, so frame k shows change k. The frame number starts
        // again from 0 at each call of Run.
        int differing = 0;
        for (int k = 0; k < frames; ++k) {
            change(k);
            app.Step();
            if (!twins.DrawBoth()) {
                // Only the first bad frame is reported, since the count is still 0 just then;
                // later ones are merely counted. ADD_FAILURE does not stop the run, so the total
                // covers all frames.
                if (differing++ == 0) ADD_FAILURE() << "the pictures differ first at frame " << k;
            }
        }
        return differing;
    }

    // Members are destroyed from the bottom up: the template goes first, then the renderers and
    // sprites, then the application, and the log capture last.
    TestSupport::LogCapture log;
    Application app;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    TestSupport::TwinRenderers twins;
    std::unique_ptr<Entity> templ;
};

TEST_F(IncrementalRenderTest, MovingTurnedFadingMaskedAndPanelsMatchTheFullDrawEveryFrame) {
    Build(R"([
        {"name": "sky", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": [{"type": "Image", "sprite": "sky"}]},
        {"name": "mover", "rect": {"position": [-300, 500], "size": [150, 150]},
         "components": [{"type": "Image", "sprite": "ball"}]},
        {"name": "spinner", "rect": {"position": [250, 600], "size": [220, 120]},
         "components": [{"type": "Image", "sprite": "card"}]},
        {"name": "steady", "rect": {"position": [-250, -300], "size": [160, 160]}, "transform": {"rotation": 30},
         "components": [{"type": "Image", "sprite": "card"}]},
        {"name": "fader", "rect": {"position": [250, -300], "size": [200, 200]},
         "components": [{"type": "CanvasGroup"}, {"type": "Image", "sprite": "ball"}]},
        {"name": "bar", "rect": {"position": [0, -700], "size": [800, 60]},
         "components": [{"type": "Image", "color": "#22dd44", "fillMethod": "horizontal", "fillAmount": 0}]},
        {"name": "window", "rect": {"position": [0, 100], "size": [500, 300]},
         "components": [{"type": "RectMask"}, {"type": "Image", "color": "#202040"}],
         "children": [{"name": "inside", "rect": {"position": [-300, 0], "size": [180, 180]},
                       "components": [{"type": "Image", "sprite": "ball"}]}]},
        {"name": "score", "rect": {"position": [0, 1000], "size": [700, 120]},
         "components": [{"type": "Text", "text": "Coins 0", "fontSize": 70, "color": "#ffffff"}]},
        {"name": "sparks", "rect": {"position": [0, -500], "size": [0, 0]},
         "components": [{"type": "ParticleSystem", "loop": true, "rate": 30, "speed": 300, "spread": 360,
                         "gravity": 0, "lifetime": 0.5, "size": 24, "sprite": "ball", "seed": 3}]},
        {"name": "panel", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "children": [
            {"name": "dim", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
             "components": [{"type": "Image", "color": "#000000a0"}]},
            {"name": "body", "rect": {"size": [700, 800]}, "components": [{"type": "Image", "sprite": "card"}],
             "children": [{"name": "title", "rect": {"position": [0, 250], "size": [600, 120]},
                           "components": [{"type": "Text", "text": "Level complete", "fontSize": 60,
                                           "color": "#101010"}]}]}
         ]}
    ])");
    Entity& root = *Entity::Find("UICanvas");
    Entity& mover = *Entity::Find("mover");
    Entity& spinner = *Entity::Find("spinner");
    Entity& inside = *Entity::Find("inside");
    Entity& panel = *root.FindDescendant("panel");
    Entity& body = *root.FindDescendant("body");
    // These pointers and the references above are used through all 150 frames. That holds because
    // this test switches objects off but destroys none.
    auto* fade = Entity::Find("fader")->GetComponent<CanvasGroup>();
    auto* bar = Entity::Find("bar")->GetComponent<Image>();
    auto* score = Entity::Find("score")->GetComponent<TextLabel>();

    const int differing = Run(150, [&](int k) {
        // The steps are fractions of a unit, so the edges fall at changing sub-pixel places. At k
        // 79 x is 276.7 and at k 80 it is back at -300: the old and new places then lie far apart,
        // and both need redrawing.
        mover.GetRect()->AnchoredPosition({-300 + 7.3f * static_cast<float>(k % 80), 500});
        spinner.GetTransform().LocalRotation(3.0f * static_cast<float>(k));
        // Alpha swings between 1 and almost 0 about every 31 frames: 1 at k 0, near 0.001 at k 16.
        // The fader therefore passes through nearly invisible and comes back.
        fade->Alpha(0.5f + 0.5f * std::cos(static_cast<float>(k) * 0.2f));
        // The bar grows to 0.98 and drops to 0 at every fiftieth frame, so the pixels it covered
        // must be given back in a single frame.
        bar->FillAmount(static_cast<float>(k % 50) / 50.0f);
        // The window reaches 250 units either side of its centre and the ball 90 either side of
        // its own. From x -300 to 321 the ball is cut by the left edge, comes fully inside, and is
        // cut by the right edge.
        inside.GetRect()->AnchoredPosition({-300 + 9.0f * static_cast<float>(k % 70), 40});
        if (k % 10 == 0) score->SetText("Coins " + std::to_string(k * 10));
        // A panel scales in over the field, stands, closes; opens again and
        // then goes to the back of the canvas.
        if (k == 20 || k == 90) panel.SetActive(true);
        if ((k >= 20 && k < 35) || (k >= 90 && k < 100)) {
            // The first opening runs from about 0.35 at k 20 to exactly 1 at k 34. The second
            // starts at k 90, where k % 20 is 10, so it begins near 0.81 and would pass 1 from k
            // 95 on; the clamp below holds it at 1.
            const float s = 0.3f + 0.7f * static_cast<float>(k % 20 + 1) / 15.0f;
            body.GetTransform().LocalScale({std::min(s, 1.0f), std::min(s, 1.0f), 1});
        }
        if (k == 60) panel.SetActive(false);
        // Siblings draw in tree order, so from here the panel is drawn before the sky instead of
        // over everything.
        if (k == 120) panel.SetAsFirstSibling();
        if (k == 135) mover.SetActive(false);
    });
    EXPECT_EQ(differing, 0);
}

// A panel over a dimmed scene with a big light turning behind its body:
// the light is drawn over a kept picture of the dimmed scene, which is kept
// up to date as things below the dim move and change text, colour, sprite
// and size; the body's opaque inside hides what is below it. Every frame
// must still be the full draw's picture.
TEST_F(IncrementalRenderTest, ALightTurningOverADimmedSceneMatchesTheFullDrawEveryFrame) {
    std::string cards;
    constexpr int kCards = 24;
    for (int i = 0; i < kCards; ++i) {
        // Columns lie 160 apart and rows 220: card 7 is at x -240, y -110. The outer card edges
        // reach 475 across and 405 up, within the light's half size of 490.
        const int x = -400 + (i % 6) * 160, y = -330 + (i / 6) * 220;  // all behind the light
        // Each card ends in a comma, so the list fits between the sky and the coins in the array
        // below.
        cards += R"({"name": "card)" + std::to_string(i) + R"(", "rect": {"position": [)" + std::to_string(x) + ", " +
                 std::to_string(y) + R"(], "size": [150, 150]}, "components": [{"type": "Image", "sprite": "card"}]},)";
    }
    Build(R"([
        {"name": "sky", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": [{"type": "Image", "sprite": "sky"}]},)" +
          cards + R"(
        {"name": "coins", "rect": {"position": [0, 300], "size": [700, 120]},
         "components": [{"type": "Text", "text": "Coins 0", "fontSize": 70, "color": "#ffffff"}]},
        {"name": "gem", "rect": {"position": [-200, -200], "size": [160, 160]},
         "components": [{"type": "Image", "sprite": "ball"}]},
        {"name": "claw", "rect": {"position": [0, 650], "size": [120, 120]},
         "components": [{"type": "Image", "sprite": "ball"}]},
        {"name": "panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
            {"name": "dim", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
             "components": [{"type": "Image", "color": "#000000b8"}]},
            {"name": "light", "rect": {"size": [980, 980]}, "components": [{"type": "Image", "sprite": "rays"}]},
            {"name": "body", "rect": {"size": [600, 600]}, "components": [{"type": "Image", "sprite": "body"}],
             "children": [{"name": "prize", "rect": {"size": [500, 120]},
                           "components": [{"type": "Text", "text": "x100", "fontSize": 80, "color": "#ffffff"}]}]}
        ]}
    ])");
    Entity& light = *Entity::Find("light");
    Entity& claw = *Entity::Find("claw");
    Entity& gem = *Entity::Find("gem");
    auto* coins = Entity::Find("coins")->GetComponent<TextLabel>();
    auto* prize = Entity::Find("prize")->GetComponent<TextLabel>();
    auto* gemImage = gem.GetComponent<Image>();
    // Starts at -1 so that the check for more than 0 fails if the count is never taken.
    int callsWhileTurning = -1;
    const int differing = Run(170, [&](int k) {
        // The light turns 0.75 degrees a frame, reaching 45 at k 60, and stands still from k 130,
        // so the later changes meet a light at rest.
        if (k < 130) light.GetTransform().LocalRotation(0.75f * static_cast<float>(k));
        // The claw swings under the dim all along, across the edge of what the
        // light can reach.
        claw.GetRect()->AnchoredPosition({150.0f * std::sin(static_cast<float>(k) * 0.1f), 650});
        if (k == 30) coins->SetText("Coins 250");
        if (k == 50) gemImage->SetColor({0.3f, 1, 0.3f, 1});
        if (k == 70) gemImage->SpriteName("card");
        // At 160 wide the gem lies within the body's square, which ends at x -300. At 260 wide it
        // spans -330 to -70 and comes out past the body's left side.
        if (k == 90) gem.GetRect()->SizeDelta({260, 200});
        if (k == 110) prize->SetText("x2500");
        if (k == 140) Entity::Find("dim")->SetActive(false);
        if (k == 155) light.SetActive(false);
        // The change runs before the frame is drawn, so at k 61 this reads the count of frame 60.
        // Only the light and the claw moved in that frame, as the one-off changes fall at 50 and
        // 70.
        if (k == 61) callsWhileTurning = twins.Cached().LastDrawCalls();  // the frame before: the light turning
    });
    EXPECT_EQ(differing, 0);
    // Not one of the cards below the dim is drawn again while the light turns.
    EXPECT_GT(callsWhileTurning, 0);
    // Drawing each card again would take at least 24 calls if each needs its own, so a count below
    // that shows the cards came from the kept picture.
    EXPECT_LT(callsWhileTurning, kCards);
}

TEST_F(IncrementalRenderTest, AStillSceneRedrawsNothingAndADestroyedObjectLeavesNoTrace) {
    Build(R"([
        {"name": "sky", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": [{"type": "Image", "sprite": "sky"}]},
        {"name": "ball", "rect": {"position": [100, 100], "size": [200, 200]},
         "components": [{"type": "Image", "sprite": "ball"}]}
    ])");
    // The first of these frames has to draw the scene; the count checked next belongs to the last
    // one.
    EXPECT_EQ(Run(3, [](int) {}), 0);
    EXPECT_EQ(twins.Cached().LastDrawCalls(), 0) << "nothing changed, nothing drawn";
    EXPECT_EQ(Run(3, [](int k) {
                  // The ball goes before the first step, and two more frames follow with no
                  // change, so a remnant would show either at once or in a later frame.
                  if (k == 0) Entity::Destroy(Entity::Find("ball"));
              }),
              0);
    EXPECT_EQ(Entity::Find("ball"), nullptr);
}

}  // namespace
