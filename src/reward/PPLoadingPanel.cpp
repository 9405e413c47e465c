#include "reward/PPLoadingPanel.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "config/assets/IAssetsManager.h"
#include "config/assets/ISpriteManager.h"
#include "config/language/LanguageManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/ui/UiTweens.h"
#include "framework/GI.h"
#include "framework/SceneController.h"
#include "framework/VantorFrameworkLog.h"
#include "reward/BrisaHub.h"

namespace Brisa {
namespace {

using Vantor::VantorFrameworkLog;

// A load that fails is logged and loading goes on, so a broken or missing
// bundle never keeps the player on the loading screen.
void RunGuarded(const std::string& what, const std::function<void()>& load) {
    try {
        load();
    } catch (const std::exception& e) {
        VantorFrameworkLog::Error("PPLoadingPanel: cannot load " + what + ": " + e.what());
    }
}

// Loads an atlas of the bundle; true when it is there. One that is missing
// or broken is logged with what the screen does without it.
bool LoadAtlas(const std::string& name, const std::string& without = "going on without it") {
    Vantor::ISpriteManager* sprites = Vantor::GI::SpriteMgr();
    if (!sprites) return false;
    try {
        if (sprites->LoadAtlas(PPLoadingPanel::atlasBundle, name)) return true;
        VantorFrameworkLog::Warning("PPLoadingPanel: no atlas " + name + "; " + without);
    } catch (const std::exception& e) {
        VantorFrameworkLog::Error("PPLoadingPanel: cannot load atlas " + name + ": " + e.what() + "; " + without);
    }
    return false;
}

// The title falls back to its text labels: each line that says why ends so.
constexpr const char* kTextTitle = "the title shows as text";

std::string CurrentLanguage() {
    Vantor::ILanguageManager* language = Vantor::GI::Language();
    return language ? language->CurLanguage() : std::string();
}

// The title wordmark the language table names, from the language's loaded
// atlas; nullptr, with one log line, when there is none.
std::shared_ptr<Engine::Sprite> TitleWordmark(const std::string& language) {
    const std::string row = PPLoadingPanel::titleWordmarkKey;
    std::optional<std::string> name;
    try {
        if (Vantor::ILanguageManager* texts = Vantor::GI::Language()) name = texts->GetSprite(row);
    } catch (const std::exception& e) {
        VantorFrameworkLog::Warning("PPLoadingPanel: the language row " + row + " is no sprite row (" + e.what() +
                                    "); " + kTextTitle);
        return nullptr;
    }
    if (!name || name->empty()) {
        VantorFrameworkLog::Warning("PPLoadingPanel: the language row " + row + " names no sprite for " + language +
                                    "; " + kTextTitle);
        return nullptr;
    }
    Vantor::ISpriteManager* sprites = Vantor::GI::SpriteMgr();
    std::shared_ptr<Engine::Sprite> sprite = sprites ? sprites->GetSprite(*name) : nullptr;
    if (!sprite) {
        VantorFrameworkLog::Warning("PPLoadingPanel: no sprite " + *name + " in the atlas " + language + "; " +
                                    kTextTitle);
    }
    return sprite;
}

bool Answered(QelStatus status) { return status == QelStatus::QEL_OPEN || status == QelStatus::QEL_CLOSE; }

}  // namespace

const std::vector<std::string>& PPLoadingPanel::LaterAtlases() {
    static const std::vector<std::string> atlases{"Panels", "Effects", "Wheel"};
    return atlases;
}

const std::vector<std::string>& PPLoadingPanel::Bundles() {
    static const std::vector<std::string> bundles{"audio", "config"};
    return bundles;
}

void PPLoadingPanel::OnCreate() {
    Engine::Entity* slider = GetEntity().FindDescendant("sliderImage");
    sliderImage = slider ? slider->GetComponent<Engine::Image>() : nullptr;
    if (!sliderImage) VantorFrameworkLog::Error("PPLoadingPanel: no sliderImage below " + GetEntity().Name());
    if (sliderImage) sliderImage->FillAmount(0);

    // The hub is made here: it brings up both kits, and the cash-reward
    // kit's answer ends this screen.
    BrisaHub& hub = BrisaHub::Instance();
    Engine::Ref<PPLoadingPanel> self(this);
    hub.InitPPComplated = [self] {
        if (PPLoadingPanel* panel = self.Get()) panel->OnInitPPComplated();
    };
    hub.InitFailed = [self] {
        if (PPLoadingPanel* panel = self.Get()) panel->OnInitFailed();
    };

    // The screen's own sprites must be there before its first frame is drawn.
    LoadAtlas(screenAtlas);
    LoadAtlas(commonAtlas);
    const std::string language = CurrentLanguage();
    ShowTitle(language, !language.empty() && LoadAtlas(language, kTextTitle));
}

void PPLoadingPanel::ShowTitle(const std::string& language, bool atlasLoaded) {
    Engine::Entity* wordmark = GetEntity().FindDescendant("titleWordmark");
    Engine::Image* image = wordmark ? wordmark->GetComponent<Engine::Image>() : nullptr;
    std::shared_ptr<Engine::Sprite> sprite;
    if (!image) {
        VantorFrameworkLog::Warning("PPLoadingPanel: no titleWordmark image below " + GetEntity().Name() + "; " +
                                    kTextTitle);
    } else if (language.empty()) {
        VantorFrameworkLog::Warning(std::string("PPLoadingPanel: no language to show the title of; ") + kTextTitle);
    } else if (atlasLoaded) {  // a missing atlas has said so already
        sprite = TitleWordmark(language);
    }
    // A wordmark without its sprite would draw as a plain block, so it only
    // shows with one; the text title then stays as the template has it.
    if (wordmark) wordmark->SetActive(sprite != nullptr);
    if (!sprite) return;
    image->SetSprite(sprite);
    for (const char* label : {"titleLabel", "titleShadow"}) {
        if (Engine::Entity* text = GetEntity().FindDescendant(label)) text->SetActive(false);
    }
}

void PPLoadingPanel::Start() {
    StartCoroutine(Preload());
    // A kit that answered before this screen (a second visit) has nothing
    // more to say: the screen goes on at once.
    const QelStatus status = BrisaHub::Instance().PPAds->CurStatus();
    if (Answered(status)) {
        if (status == QelStatus::QEL_OPEN) {
            OnInitPPComplated();
        } else {
            OnInitFailed();
        }
        return;
    }
    pendingStep_ = StartCoroutine(StepAfter(Engine::Random::Range(0.2f, 0.6f), Engine::Random::Range(0.1f, 0.2f)));
}

void PPLoadingPanel::OnDestroy() {
    // The hub outlives this screen; its answers must not reach a gone one.
    if (BrisaHub* hub = BrisaHub::Existing()) {
        hub->InitPPComplated = nullptr;
        hub->InitFailed = nullptr;
    }
    fillTween.Kill();
    BaseBehaviour::OnDestroy();
}

Engine::Routine PPLoadingPanel::StepAfter(float delay, float amount) {
    co_await Engine::Wait::Seconds(delay);
    Step(amount);
}

void PPLoadingPanel::Step(float amount) {
    if (answered_) return;
    curProgress += amount;
    if (curProgress >= 1) {
        // Full, and it stays so until the kit answers.
        curProgress = 1;
        FillTo(1, Engine::Random::Range(0.15f, 0.4f));
        return;
    }
    pendingStep_ = StartCoroutine(StepAfter(Engine::Random::Range(0.3f, 0.8f), Engine::Random::Range(0.2f, 0.3f)));
    // The amount doubles as the sweep's duration.
    FillTo(curProgress, amount);
}

void PPLoadingPanel::OnInitPPComplated() { FinishLoading(); }

void PPLoadingPanel::OnInitFailed() {
    VantorFrameworkLog::Warning("++++OnInitFailed+++");
    FinishLoading();
}

void PPLoadingPanel::FinishLoading() {
    if (answered_) return;
    answered_ = true;
    StopCoroutine(pendingStep_);
    if (!sliderImage) {
        EnterGame();
        return;
    }
    fillTween.Kill();
    Engine::Ref<PPLoadingPanel> self(this);
    fillTween = Engine::Tweens::FillTo(*sliderImage, 1.0f, answeredSweepSeconds).OnComplete([self] {
        if (PPLoadingPanel* panel = self.Get()) panel->EnterGame();
    });
    SetTweenAutoDestory(fillTween);
}

void PPLoadingPanel::EnterGame() {
    fillTween.Kill();
    curProgress = 1;
    // What the frames have not brought in yet comes now: the game scene
    // draws from all of it.
    const size_t total = LaterAtlases().size() + Bundles().size();
    while (preloadsDone_ < total) RunPreloadStep(preloadsDone_++);
    Vantor::SceneController::Instance().LoadScene(std::string(nextScene));
}

void PPLoadingPanel::FillTo(float fill, float seconds) {
    if (!sliderImage) return;
    fillTween.Kill();
    fillTween = Engine::Tweens::FillTo(*sliderImage, std::clamp(fill, 0.0f, 1.0f), seconds);
    SetTweenAutoDestory(fillTween);
}

// One load per frame, so the bar keeps moving while they run.
Engine::Routine PPLoadingPanel::Preload() {
    const size_t total = LaterAtlases().size() + Bundles().size();
    while (preloadsDone_ < total) {
        co_await Engine::Wait::NextFrame();
        if (preloadsDone_ < total) RunPreloadStep(preloadsDone_++);
    }
}

void PPLoadingPanel::RunPreloadStep(size_t index) {
    const std::vector<std::string>& atlases = LaterAtlases();
    if (index < atlases.size()) {
        LoadAtlas(atlases[index]);
        return;
    }
    const std::string& bundle = Bundles()[index - atlases.size()];
    RunGuarded("bundle " + bundle, [&bundle] {
        if (Vantor::IAssetsManager* assets = Vantor::GI::AssetMgr()) assets->LoadAssetBundle(bundle);
    });
}

}  // namespace Brisa
