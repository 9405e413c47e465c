#pragma once
// The loading screen: brings in the sprite atlases and the audio and config
// bundles a few frames apart while its bar fills, stays up for a short
// minimum so it is seen, then enters the game scene. It names the game scene
// only by name, so this layer stays free of game code.

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/scene/BaseBehaviour.h"

namespace Brisa {

class PPLoadingPanel : public Vantor::BaseBehaviour {
public:
    // The bar: an image whose fill amount shows the progress (a child of that name).
    Engine::Image* sliderImage = nullptr;
    // Progress so far, 0 to 1.
    float curProgress = 0;

    // The bar sweeps for at least this long, so it does not just flash by;
    // short, because the game should be in play a moment after the start.
    static constexpr double minSeconds = 0.15;
    // Its last sweep to full takes at least this long.
    static constexpr double finalSweepSeconds = 0.05;
    // The scene entered when loading is done.
    static constexpr const char* nextScene = "GameScene";
    // The atlas the screen itself is drawn from, loaded when it is created.
    static constexpr const char* screenAtlas = "Hud";
    // What is loaded, in order: atlases of the bundle "atlas", then bundles.
    static const std::vector<std::string>& Atlases();
    static const std::vector<std::string>& Bundles();

protected:
    void OnCreate() override;
    void Start() override;

private:
    Engine::Routine Load();
    // Moves the bar to `progress` (kept within 0..1) over `seconds`.
    void ShowProgress(float progress, float seconds);
    // Fills the bar over `seconds`, then enters the game.
    void Finish(float seconds);

    Engine::Tween fillTween;
    bool finishing = false;
};

}  // namespace Brisa
