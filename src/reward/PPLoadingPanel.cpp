#include "reward/PPLoadingPanel.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "config/assets/IAssetsManager.h"
#include "config/assets/ISpriteManager.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/ui/UiTweens.h"
#include "framework/GI.h"
#include "framework/SceneController.h"
#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"

namespace Brisa {
namespace {

constexpr const char* kAtlasBundle = "atlas";

double Now() { return Engine::Application::Current().GetTime().Now(); }

// One loading step; a failure is logged and loading goes on, so a broken
// bundle never keeps the player on the loading screen.
void RunStep(const std::string& what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Vantor::VantorFrameworkLog::Error("PPLoadingPanel: cannot load " + what + ": " + e.what());
    }
}

}  // namespace

const std::vector<std::string>& PPLoadingPanel::Atlases() {
    static const std::vector<std::string> atlases{"Common", "Hud", "Panels", "Effects"};
    return atlases;
}

const std::vector<std::string>& PPLoadingPanel::Bundles() {
    static const std::vector<std::string> bundles{"audio", "config"};
    return bundles;
}

void PPLoadingPanel::OnCreate() {
    Engine::Entity* slider = GetEntity().FindDescendant("sliderImage");
    sliderImage = slider ? slider->GetComponent<Engine::Image>() : nullptr;
    if (!sliderImage) Vantor::VantorFrameworkLog::Error("PPLoadingPanel: no sliderImage below " + GetEntity().Name());
    if (sliderImage) sliderImage->FillAmount(0);
    // The screen's own sprites must be there before its first frame is drawn.
    RunStep(std::string("atlas ") + screenAtlas, [] {
        if (Vantor::ISpriteManager* sprites = Vantor::GI::SpriteMgr()) sprites->LoadAtlas(kAtlasBundle, screenAtlas);
    });
    // The reward hub starts with the loading screen.
    BrisaHub::Instance();
}

void PPLoadingPanel::Start() { StartCoroutine(Load()); }

Engine::Routine PPLoadingPanel::Load() {
    const double startedAt = Now();
    std::vector<std::pair<std::string, std::function<void()>>> steps;
    for (const std::string& atlas : Atlases()) {
        steps.emplace_back("atlas " + atlas, [atlas] {
            if (Vantor::ISpriteManager* sprites = Vantor::GI::SpriteMgr()) sprites->LoadAtlas(kAtlasBundle, atlas);
        });
    }
    for (const std::string& bundle : Bundles()) {
        steps.emplace_back("bundle " + bundle, [bundle] {
            if (Vantor::IAssetsManager* assets = Vantor::GI::AssetMgr()) assets->LoadAssetBundle(bundle);
        });
    }
    // The steps fill most of the bar; the rest waits for the minimum time.
    constexpr float loadedShare = 0.9f;
    for (size_t i = 0; i < steps.size(); ++i) {
        co_await Engine::Wait::NextFrame();
        RunStep(steps[i].first, steps[i].second);
        curProgress = loadedShare * static_cast<float>(i + 1) / static_cast<float>(steps.size());
        ShowProgress(curProgress, 0.15f);
    }
    // The last sweep ends the minimum time, so the game follows at once.
    Finish(static_cast<float>(std::max(finalSweepSeconds, minSeconds - (Now() - startedAt))));
}

void PPLoadingPanel::ShowProgress(float progress, float seconds) {
    if (!sliderImage) return;
    fillTween.Kill();
    fillTween = Engine::Tweens::FillTo(*sliderImage, std::clamp(progress, 0.0f, 1.0f), seconds);
    SetTweenAutoDestory(fillTween);
}

void PPLoadingPanel::Finish(float seconds) {
    if (finishing) return;
    finishing = true;
    curProgress = 1;
    auto enterGame = [] { Vantor::SceneController::Instance().LoadScene(std::string(nextScene)); };
    if (!sliderImage) {
        enterGame();
        return;
    }
    fillTween.Kill();
    fillTween = Engine::Tweens::FillTo(*sliderImage, 1.0f, seconds).OnComplete(enterGame);
    SetTweenAutoDestory(fillTween);
}

}  // namespace Brisa
