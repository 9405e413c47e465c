#pragma once
// The loading screen: it starts the reward hub, whose cash-reward kit asks
// its server for the economy, and enters the game scene only once the kit
// has answered, opened or not. Meanwhile its bar moves in random steps that
// never pass full, and it brings in the sprite atlases and the audio and
// config bundles a few frames apart. Its banner shows the title wordmark of
// the player's language, or the title as text when that language's atlas
// has none. It names the game scene only by name, so this layer stays free
// of game code.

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

    // The scene entered when the kit has answered.
    static constexpr const char* nextScene = "GameScene";
    // The bundle of every atlas.
    static constexpr const char* atlasBundle = "atlas";
    // The atlas the screen itself is drawn from, loaded when it is created.
    static constexpr const char* screenAtlas = "Hud";
    // The atlas every screen uses, loaded when the screen is created, with
    // the atlas named after the current language.
    static constexpr const char* commonAtlas = "Common";
    // The language table's sprite row naming the title wordmark of each
    // language; the sprite lives in the language's atlas.
    static constexpr const char* titleWordmarkKey = "Title-Wordmark";
    // Loaded over the next frames, in order: these atlases, then these bundles.
    static const std::vector<std::string>& LaterAtlases();
    static const std::vector<std::string>& Bundles();

    // The bar's last sweep once the kit has answered.
    static constexpr float answeredSweepSeconds = 0.1f;

    // The hub's answers: the kit opened / could not open.
    void OnInitPPComplated();
    void OnInitFailed();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The banner's title: the wordmark when `language`'s atlas loaded and
    // holds it, else the text labels (one log line says why).
    void ShowTitle(const std::string& language, bool atlasLoaded);
    // One fake step: the bar grows by `amount` (never past full), over `amount` seconds.
    void Step(float amount);
    Engine::Routine StepAfter(float delay, float amount);
    Engine::Routine Preload();
    // The bar to full, then the game scene.
    void FinishLoading();
    void EnterGame();
    void FillTo(float fill, float seconds);
    void RunPreloadStep(size_t index);

    Engine::Tween fillTween;
    Engine::RoutineHandle pendingStep_;
    size_t preloadsDone_ = 0;
    bool answered_ = false;
};

}  // namespace Brisa
