#pragma once
// What a player sees of a shown rewarded video or interstitial: a full-screen
// canvas "AdOverlay" above every other canvas, with a short animated promo
// card, a bar and a countdown line over the video's length, and a close
// button "closeBtn" in the top corner (a cross while the video runs, "Close"
// once it has run). Its backdrop takes every tap, so nothing below it is hit.
// Made by the mediation service (AdMediation), which it tells about clicks
// on the card, the end of the video and the close.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/services/AdMediation.h"

namespace Engine {

class Image;
class Scene;
class TextLabel;

class AdOverlay : public Component {
public:
    static constexpr const char* kRootName = "AdOverlay";
    static constexpr const char* kCloseButtonName = "closeBtn";
    // Above every canvas the game makes.
    static constexpr int kSortingOrder = 32000;

    // Builds the overlay as a root of `scene` (the scene of kept objects) for
    // a video of `seconds`; it starts counting from the current game time.
    static Entity* Open(Scene& scene, AdFormat format, double seconds);

    // The countdown line for a video with `secondsLeft` to run
    // ("Reward in 5 s" for a rewarded video).
    static std::string CountdownText(AdFormat format, double secondsLeft);

    bool Finished() const { return finished_; }

    // The close button of the overlay on view, or nullptr when none is shown.
    static Entity* CloseButton();
    // Presses that button as a tap would (the back key); false when no ad is
    // on view.
    static bool PressClose();

protected:
    void Update() override;

private:
    void Build();
    void Animate(double elapsed);
    void ShowFinished();

    AdFormat format_ = AdFormat::Rewarded;
    double seconds_ = 5;
    double openedAt_ = 0;
    bool finished_ = false;

    Ref<Image> barFill_;
    Ref<TextLabel> countdown_;
    Ref<Entity> clawPivot_;
    Ref<Entity> playButton_;
    Ref<Entity> nuggets_[3];
    Ref<Entity> closeButton_;
    Ref<Image> closeImage_;
    Ref<TextLabel> closeLabel_;
};

}  // namespace Engine
