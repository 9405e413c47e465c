/*
 * Builds the full-screen ad view from entities and drives it by game time. Open creates the root
 * canvas, stores the format and length and calls Build, which keeps references to the parts that
 * change later. Each frame Update passes the elapsed time to Animate; once the length has run, it
 * switches to the finished look and tells AdMediation, a single time. Presses of the play and
 * close buttons also go to AdMediation, and nothing here destroys the root.
 */
#include "engine/services/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
namespace {

// The game's palette: dark-brown outlines, cream, gold.
constexpr Color kBackdrop{0.08f, 0.05f, 0.02f, 0.94f};
constexpr Color kBrown{0.353f, 0.227f, 0.102f};
constexpr Color kAmber{0.541f, 0.353f, 0.133f};
constexpr Color kCream{1.0f, 0.953f, 0.769f};
constexpr Color kGold{0.961f, 0.702f, 0.004f};

constexpr const char* kSpriteFolder = "Services/Ads/";
// The card grows in over this long when the overlay opens.
constexpr double kIntro = 0.25;

// Where a rectangle sits in its parent. With equal anchors, size is the rectangle's own size; with
// anchors at opposite corners it is added to the parent's, so {0, 0} fills the parent and {-12,
// -12} leaves 6 units free on every side.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

Entity* MakeRect(std::string name, Entity* parent, const Place& place) {
    Entity* e = Entity::Create(std::move(name), parent, true);
    RectTransform* rect = e->GetRect();
    rect->AnchorMin(place.anchorMin);
    rect->AnchorMax(place.anchorMax);
    rect->Pivot(place.pivot);
    rect->AnchoredPosition(place.position);
    rect->SizeDelta(place.size);
    return e;
}

Place Centered(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

// An image of one of the overlay's own sprites; a plain block of `fallback`
// when the sprite is missing, so the overlay still shows without content.
Image* AddImage(Entity& e, const char* sprite, Color fallback, bool takesTaps = false) {
    Image* image = e.AddComponent<Image>();
    std::shared_ptr<Sprite> loaded = sprite ? Resources::LoadSprite(std::string(kSpriteFolder) + sprite) : nullptr;
    // Either the sprite or the colour is set, not both, so a loaded sprite is not tinted with the
    // fallback. A null name skips the load and gives the plain block.
    if (loaded) {
        image->SetSprite(std::move(loaded));
    } else {
        image->SetColor(fallback);
    }
    // Off unless asked for, so that decoration does not take taps meant for the buttons or the
    // backdrop.
    image->RaycastTarget(takesTaps);
    return image;
}

TextLabel* AddText(Entity& e, const std::string& text, float size, Color color, bool bold) {
    Text* label = e.AddComponent<Text>();
    label->SetText(text);
    label->FontSize(size);
    label->SetColor(color);
    label->Style(bold ? FontStyle::Bold : FontStyle::Normal);
    // Keeps the text on one line even where it is wider than its rectangle.
    label->Wrap(false);
    return label;
}

// Both openedAt_ and the elapsed time in Update come from this clock; mixing in another would
// break their difference.
double GameNow() { return Application::Current().GetTime().Now(); }

}  // namespace

Entity* AdOverlay::CloseButton() {
    Entity* root = Entity::Find(kRootName);
    // A root already marked for destroy can still be found by name; it counts as no ad on view.
    if (!root || root->IsMarkedForDestroy()) return nullptr;
    Entity* close = root->FindChild(kCloseButtonName);
    return close && close->ActiveInHierarchy() ? close : nullptr;
}

bool AdOverlay::PressClose() {
    Entity* close = CloseButton();
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    // Goes through the button itself, so the same listener runs as for a tap. A click the button
    // refuses also gives false.
    return button && button->Click();
}

std::string AdOverlay::CountdownText(AdFormat format, double secondsLeft) {
    // Rounds up, so 4.2 s left reads 5. The small subtraction keeps a rounding error such as
    // 2.0000000001 from reading 3, and the maximum keeps a time past the end at 0.
    const long whole = std::max(0L, static_cast<long>(std::ceil(secondsLeft - 1e-9)));
    if (format == AdFormat::Rewarded) return "Reward in " + std::to_string(whole) + " s";
    return "Ends in " + std::to_string(whole) + " s";
}

Entity* AdOverlay::Open(Scene& scene, AdFormat format, double seconds) {
    Entity* root = Entity::CreateIn(scene, kRootName, true);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->RenderMode(Canvas::Mode::ScreenOverlay);
    canvas->SortingOrder(kSortingOrder);
    root->AddComponent<CanvasScaler>();
    AdOverlay* overlay = root->AddComponent<AdOverlay>();
    // These fields must be set before Build, which writes the first countdown line from them and
    // calls Animate. The length must be above zero, because Animate divides by it.
    overlay->format_ = format;
    overlay->seconds_ = seconds;
    overlay->openedAt_ = GameNow();
    overlay->Build();
    // Laid out now, so it covers the screen (and takes taps) from this moment.
    canvas->RefreshLayout();
    return root;
}

void AdOverlay::Build() {
    Entity* root = &GetEntity();
    // First child, so every later part lies above it. It spans the whole root and takes the taps
    // that miss the buttons.
    Entity* backdrop = MakeRect("backdrop", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    AddImage(*backdrop, nullptr, kBackdrop, true)->SetColor(kBackdrop);

    Entity* badge = MakeRect("adBadge", root, {{0, 1}, {0, 1}, {0, 1}, {40, -60}, {120, 64}});
    AddImage(*badge, "badge", kGold);
    AddText(*MakeRect("label", badge, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}), "Ad", 40, kBrown, true);

    // The promo card: a little claw scene over a title and a play button.
    Entity* card = MakeRect("card", root, Centered({0, 120}, {900, 1300}));
    AddImage(*card, "card", kCream);
    Entity* picture = MakeRect("picture", card, Centered({0, 260}, {820, 640}));
    AddImage(*picture, "picture", Color{0.51f, 0.78f, 0.93f});
    // Rope and claw are children of this small pivot, so turning it swings both from the rope's
    // top. The rope reaches from 0 down to -240 and the claw from -210 to -330, an overlap of 30
    // that hides the joint.
    Entity* pivot = MakeRect("clawPivot", picture, Centered({0, 300}, {10, 10}));
    AddImage(*MakeRect("rope", pivot, Centered({0, -120}, {12, 240})), nullptr, kBrown)->SetColor(kBrown);
    AddImage(*MakeRect("claw", pivot, Centered({0, -270}, {150, 120})), "claw", kBrown);
    clawPivot_ = pivot;
    // Animate repeats these heights as its rest positions, so a change here must be made there
    // too; the x values are used from here alone.
    const Vec2 nuggetAt[3] = {{-250, -215}, {40, -240}, {265, -195}};
    const float nuggetSize[3] = {130, 160, 110};
    for (int i = 0; i < 3; ++i) {
        Entity* nugget = MakeRect("nugget" + std::to_string(i + 1), picture, Centered(nuggetAt[i], {nuggetSize[i], nuggetSize[i]}));
        AddImage(*nugget, "nugget", kGold);
        nuggets_[i] = nugget;
    }
    AddText(*MakeRect("title", card, Centered({0, -150}, {820, 130})), "GOLD RUSH CLAW", 92, kBrown, true);
    AddText(*MakeRect("tagline", card, Centered({0, -255}, {820, 80})), "Swing the claw. Grab the gold!", 48, kAmber,
            false);
    Entity* play = MakeRect("playBtn", card, Centered({0, -445}, {520, 150}));
    AddImage(*play, "button", kGold, true);
    // The listener captures nothing and looks the service up when clicked, so it holds no pointer
    // to this overlay.
    play->AddComponent<Button>()->AddListener([] { AdMediation::Shared().OverlayClicked(); });
    AddText(*MakeRect("label", play, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, 0}}), "PLAY NOW", 64, Color::White(),
            true);
    playButton_ = play;

    Entity* line = MakeRect("countdown", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 290}, {900, 80}});
    countdown_ = AddText(*line, CountdownText(format_, seconds_), 52, kCream, true);
    Entity* bar = MakeRect("bar", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 220}, {900, 44}});
    AddImage(*bar, "bar_frame", kBrown);
    Entity* fill = MakeRect("fill", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12}});
    Image* fillImage = AddImage(*fill, "bar_fill", kGold);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    fillImage->SetFillOrigin(Image::FillOrigin::Left);
    fillImage->FillAmount(0);
    barFill_ = fillImage;

    // Last child, so it lies above the card; a direct child of the root, so a
    // script's "click closeBtn" finds it before any panel's button.
    Entity* close = MakeRect(kCloseButtonName, root, {{1, 1}, {1, 1}, {1, 1}, {-40, -50}, {110, 110}});
    closeImage_ = AddImage(*close, "close_x", Color{0.91f, 0.27f, 0.235f}, true);
    close->AddComponent<Button>()->AddListener([] { AdMediation::Shared().OverlayClosed(); });
    closeLabel_ = AddText(*MakeRect("label", close, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}}), "", 52,
                          Color::White(), true);
    closeButton_ = close;
    // Puts every part in its starting pose, with the card at 85 %, before the first Update.
    Animate(0);
}

void AdOverlay::Update() {
    const double elapsed = GameNow() - openedAt_;
    Animate(elapsed);
    // The tolerance lets summed frame times that fall just short of the length, such as
    // 4.9999999999 of 5, end the video in this frame rather than the next. The flag makes the end
    // happen once, while Animate keeps running afterwards.
    if (!finished_ && elapsed + 1e-9 >= seconds_) {
        finished_ = true;
        // Must follow Animate, which has just written a countdown line in this frame; from the
        // next frame on finished_ stops it from overwriting the final text.
        ShowFinished();
        // Last: the service may act on the end at once.
        AdMediation::Shared().OverlayVideoEnded();
    }
}

// Every pose is computed from the elapsed time alone, with nothing added up between frames, so the
// motion does not depend on the frame rate. Parts that no longer exist are skipped.
void AdOverlay::Animate(double elapsed) {
    constexpr double kTau = 2 * std::numbers::pi;
    const double left = std::max(0.0, seconds_ - elapsed);
    if (Image* fill = barFill_.Get()) fill->FillAmount(static_cast<float>(std::clamp(elapsed / seconds_, 0.0, 1.0)));
    if (!finished_) {
        if (TextLabel* line = countdown_.Get()) line->SetText(CountdownText(format_, left));
    }
    if (Entity* pivot = clawPivot_.Get()) {
        pivot->GetTransform().LocalRotation(static_cast<float>(28 * std::sin(kTau * elapsed / 1.8)));
    }
    if (Entity* play = playButton_.Get()) {
        // Pulses between 0.94 and 1.06 of full size, once every 0.9 s.
        const float s = static_cast<float>(1 + 0.06 * std::sin(kTau * elapsed / 0.9));
        play->GetTransform().LocalScale({s, s, 1});
    }
    for (int i = 0; i < 3; ++i) {
        Entity* nugget = nuggets_[i].Get();
        if (!nugget) continue;
        // The offset of 2.1 radians is about a third of a turn, so the three nuggets bob out of
        // step.
        const float bob = static_cast<float>(10 * std::sin(kTau * elapsed / 1.2 + i * 2.1));
        nugget->GetTransform().LocalRotation(static_cast<float>(6 * std::sin(kTau * elapsed / 2.4 + i)));
        nugget->GetTransform().LocalScale({1, 1, 1});
        if (RectTransform* rect = nugget->GetRect()) {
            Vec2 at = rect->AnchoredPosition();
            // Starts from the fixed rest height, not the current one; otherwise the bob would add
            // up and the nugget would drift.
            at.y = (i == 0 ? -215.f : i == 1 ? -240.f : -195.f) + bob;
            rect->AnchoredPosition(at);
        }
    }
    // The card grows in from 85 %, easing out.
    if (Entity* card = GetEntity().FindChild("card")) {
        const double t = std::clamp(elapsed / kIntro, 0.0, 1.0);
        // Halfway through the intro, at 0.125 s, t is 0.5 and the scale 0.85 + 0.15 * 0.75 =
        // 0.9625. From 0.25 s on it stays at 1.
        const float s = static_cast<float>(0.85 + 0.15 * (1 - (1 - t) * (1 - t)));
        card->GetTransform().LocalScale({s, s, 1});
    }
}

void AdOverlay::ShowFinished() {
    if (TextLabel* line = countdown_.Get()) line->SetText(format_ == AdFormat::Rewarded ? "Reward earned" : "");
    if (Entity* close = closeButton_.Get()) {
        // The button's pivot is its top right corner, so widening from 110 to 260 grows it
        // leftwards and keeps its distance from the screen edge.
        if (RectTransform* rect = close->GetRect()) rect->SizeDelta({260, 110});
    }
    if (Image* image = closeImage_.Get()) {
        if (auto pill = Resources::LoadSprite(std::string(kSpriteFolder) + "close_pill")) {
            image->SetSprite(std::move(pill));
        } else {
            // Without the pill sprite the button keeps its present picture and only changes
            // colour.
            image->SetColor(Color{0.36f, 0.72f, 0.24f});
        }
    }
    if (TextLabel* label = closeLabel_.Get()) label->SetText("Close");
}

}  // namespace Engine
