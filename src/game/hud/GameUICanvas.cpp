/*
 * Runs the in-game HUD: it binds the buttons, shows the prop counts and carries out the four
 * props. OnCreate looks up the parts and Start binds them, so later methods check for null in case
 * a part is absent. A prop tap goes through OnPropBtn, which refuses it, opens the buy panel,
 * shows a cash pop-up first or goes straight to UseProp. Props 2 and 3 run on timers that put
 * their effect back at the end; props 1 and 4 act at once. Counts are changed through DataManager,
 * whose RefreshPropEvent brings the badges up to date.
 */
#include "game/hud/GameUICanvas.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "config/audio/IAudioManager.h"
#include "config/global/PrefabConfig.h"
#include "config/global/TipsDefine.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/storage/Prefs.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/utility/Random.h"
#include "framework/utility/Utils.h"
#include "game/GameParts.h"
#include "game/GameSession.h"
#include "game/SpecialOrePayout.h"
#include "game/data/DataManager.h"
#include "game/effects/IEffectMannager.h"
#include "game/effects/MoneyFly.h"
#include "game/effects/Pulse.h"
#include "game/hud/HudLayout.h"
#include "game/level/LevelManager.h"
#include "game/machine/CoinPayout.h"
#include "game/machine/MachineCtrl.h"
#include "game/scene/GameCanvas.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"
#include "reward/QelStatus.h"
#include "ui/alert/IAlertManager.h"
#include "ui/manager/UIManager.h"

namespace {

// Holds a Ref rather than a raw pointer, so readers go through Get() and test the result.
Engine::Ref<GameUICanvas>& CurrentHud() {
    static Engine::Ref<GameUICanvas> hud;
    return hud;
}
// Kept outside the HUD object, so a HUD made later starts with the visibility chosen last.
bool& DebugShown() {
    static bool shown = false;
    return shown;
}

constexpr const char* kLog = "GameUICanvas: ";

// T is deduced from the field, so the member's declared type decides which component is looked up.
template <class T>
void Find(const Engine::Entity& root, T*& field, std::string_view name) {
    field = GameParts::Get<T>(root, name);
}

void BindButton(Engine::Button* button, std::function<void()> action) {
    if (button) button->AddListener(std::move(action));
}

// A prop's time left sits on a pill, its parent; both show while it runs.
void ShowTimeLeft(Engine::TextLabel* text, bool shown) {
    if (!text) return;
    // The pill is switched as a whole; a text without a parent is switched by itself.
    Engine::Entity* pill = text->GetEntity().Parent();
    (pill ? *pill : text->GetEntity()).SetActive(shown);
}

// A count of 0 hides the badge, the text's parent. The text is written first, so it is already
// right when the badge comes back.
void ShowBadge(Engine::TextLabel* text, int count) {
    if (!text) return;
    text->SetText(std::to_string(count));
    if (Engine::Entity* badge = text->GetEntity().Parent()) badge->SetActive(count > 0);
}

}  // namespace

// Null when no HUD is registered, so callers have to test it.
GameUICanvas* GameUICanvas::Current() { return CurrentHud().Get(); }

// The choice is stored before the HUD is looked up, so it also counts when there is none yet:
// OnCreate applies it.
void GameUICanvas::ShowDebugButtons(bool show) {
    DebugShown() = show;
    if (GameUICanvas* hud = Current()) hud->ApplyDebugVisibility(show);
}

void GameUICanvas::OnCreate() {
    CurrentHud() = this;
    const Engine::Entity& root = GetEntity();
    Find(root, lastDebugBtn, "lastDebugBtn");
    Find(root, nextDebugBtn, "nextDebugBtn");
    Find(root, deleteDeBugBtn, "deleteDeBugBtn");
    Find(root, moneyDebugBtn, "moneyDebugBtn");
    Find(root, prop1, "prop1");
    Find(root, prop2, "prop2");
    Find(root, prop3, "prop3");
    Find(root, prop4, "prop4");
    Find(root, settingBtn, "settingBtn");
    Find(root, lucklySpinBtn, "lucklySpinBtn");
    Engine::Entity* icon = GameParts::Find(root, "moneyIcon");
    if (!icon) GameParts::ReportMissing(root, "moneyIcon");
    moneyIcon = icon ? &icon->GetTransform() : nullptr;
    Find(root, prop1Text, "prop1Text");
    Find(root, prop2Text, "prop2Text");
    Find(root, prop3Text, "prop3Text");
    Find(root, prop4Text, "prop4Text");
    Find(root, mask2, "mask2");
    Find(root, mask3, "mask3");
    Find(root, prop2Timer, "prop2Timer");
    Find(root, prop3Timer, "prop3Timer");
    doubleBadge = GameParts::Find(root, "doubleBadge");
    if (!doubleBadge) GameParts::ReportMissing(root, "doubleBadge");
    ApplyDebugVisibility(DebugShown());
    // Layout problems are only logged; the HUD goes on working with them.
    for (const std::string& problem : HudLayout::TopBarProblems(root)) {
        Vantor::VantorFrameworkLog::Warning(std::string(kLog) + "top bar: " + problem);
    }
}

void GameUICanvas::Start() {
    BindButton(lastDebugBtn, [this] { ChangeLevelBy(-1); });
    BindButton(nextDebugBtn, [this] { ChangeLevelBy(1); });
    // Wipes the stored preferences and writes that out at once. The counters held in DataManager
    // are not reset here.
    BindButton(deleteDeBugBtn, [] {
        Engine::Prefs& prefs = Engine::Prefs::Shared();
        prefs.DeleteAll();
        prefs.Save();
    });
    BindButton(moneyDebugBtn, [this] { AddDebugMoney(); });
    BindButton(settingBtn, [this] {
        Vantor::UIManager::Instance().Create(Vantor::PrefabConfig::SettingPanel_path, std::any{},
                                             Vantor::PanelMaskMode::None, HudCanvas(), nullptr);
    });
    // This panel opens on the UI manager's main canvas, unlike the settings and buy panels, which
    // open on the HUD's own.
    BindButton(lucklySpinBtn, [] {
        Vantor::UIManager& ui = Vantor::UIManager::Instance();
        ui.Create(Vantor::PrefabConfig::LucklySpinPanel_path, std::any{}, Vantor::PanelMaskMode::None,
                  ui.MainCanvas(), nullptr);
    });

    // The event is sent on a change only, so the handler is also called once by hand; otherwise
    // the badges would not show the starting counts until a prop was won or used.
    AddEvent<EventConfig::RefreshPropEvent>(this, &GameUICanvas::OnRefreshProp);
    EventConfig::RefreshPropEvent refresh;
    OnRefreshProp(refresh);

    BindButton(prop1, [this] { OnPropBtn(1); });
    BindButton(prop2, [this] { OnPropBtn(2); });
    BindButton(prop3, [this] { OnPropBtn(3); });
    BindButton(prop4, [this] { OnPropBtn(4); });
    if (mask2) mask2->Enabled(false);
    if (mask3) mask3->Enabled(false);
    ShowTimeLeft(prop2Timer, Running(doubleTimer));
    ShowTimeLeft(prop3Timer, Running(goldClawTimer));
    ShowDoubleBadge(Running(doubleTimer));
}

void GameUICanvas::OnDestroy() {
    // Cleared only while it still names this HUD: when a new scene's HUD has registered before the
    // old one is destroyed, the new entry must stay.
    if (CurrentHud().Get() == this) CurrentHud().Reset();
    // A prop timer that had not ended dies with the HUD; the gold claw goes
    // with the machine of the same scene, the payout multiplier would outlive it.
    if (Running(doubleTimer)) DataManager::Instance().Multiple = 1;
    BaseBehaviour::OnDestroy();
}

void GameUICanvas::ApplyDebugVisibility(bool shown) {
    for (Engine::Button* button : {lastDebugBtn, nextDebugBtn, deleteDeBugBtn, moneyDebugBtn}) {
        if (button) button->GetEntity().SetActive(shown);
    }
}

// Numbers outside 1 to 4 give null, as does a button that was not found.
Engine::Button* GameUICanvas::PropButton(int k) const {
    switch (k) {
        case 1: return prop1;
        case 2: return prop2;
        case 3: return prop3;
        case 4: return prop4;
        default: return nullptr;
    }
}

// Rounds up to whole seconds, so 0:00 appears only when the time is practically over. The small
// subtraction absorbs float error: 60.00001 gives 1:00 rather than 1:01. 59.2 also gives 1:00, 5
// gives 0:05, and a negative rest is held at 0:00.
std::string GameUICanvas::TimeLeftText(float seconds) {
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds - 1e-4f)));
    const int rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// Returns early when the state is unchanged, so the pulse plays only as the badge appears.
void GameUICanvas::ShowDoubleBadge(bool shown) {
    if (!doubleBadge || doubleBadge->ActiveSelf() == shown) return;
    doubleBadge->SetActive(shown);
    if (shown) Pulse::Play(doubleBadge->GetTransform());
}

Engine::Canvas* GameUICanvas::HudCanvas() const { return GetEntity().GetComponent<Engine::Canvas>(); }

// Takes a screen pixel and converts it through the HUD's canvas, because the field's bounds are
// compared in world space.
bool GameUICanvas::IsOnField(Engine::Vec2 screenPixel) const {
    Engine::Canvas* canvas = HudCanvas();
    const std::optional<Engine::Rect> field = HudLayout::FieldBounds(GetEntity());
    // Content without its chrome has nothing to keep taps off: all is field.
    if (!canvas || !field) return true;
    return field->Contains(canvas->ScreenToWorld(screenPixel).xy());
}

// The event does not say which prop changed, so all four badges are rewritten.
void GameUICanvas::OnRefreshProp(EventConfig::RefreshPropEvent&) {
    const DataManager& data = DataManager::Instance();
    ShowBadge(prop1Text, data.Prop1());
    ShowBadge(prop2Text, data.Prop2());
    ShowBadge(prop3Text, data.Prop3());
    ShowBadge(prop4Text, data.Prop4());
}

// The order of the checks matters. An empty field turns prop 1 away before its count is looked at,
// so the player is not offered a prop that has nothing to hit. A count of 0 opens the buy panel,
// which receives k as its parameter.
void GameUICanvas::OnPropBtn(int k) {
    DataManager& data = DataManager::Instance();
    if (k == 1 && GameSession::levelManager().oreList.empty()) {
        if (Vantor::IAlertManager* alerts = Vantor::GI::AlertMgr()) alerts->Show(Vantor::TipsDefine::NO_OBSTACLE());
        return;
    }
    if (data.Prop(k) <= 0) {
        Vantor::UIManager::Instance().Create(Vantor::PrefabConfig::BuyPropPanel_path, k, Vantor::PanelMaskMode::None,
                                             HudCanvas(), nullptr);
        return;
    }
    Brisa::BrisaHub& hub = Brisa::BrisaHub::Instance();
    // The cash pop-up needs both a rewarded video ready and the kit open; if either is lacking,
    // the prop is used at once.
    const bool adReady = hub.rewordAds && hub.rewordAds->HasReward();
    const bool kitOpen = hub.PPAds && hub.PPAds->CurStatus() == QelStatus::QEL_OPEN;
    if (!adReady || !kitOpen) {
        UseProp(k);
        return;
    }
    // The pop-up can outlast the HUD, so the callbacks hold a Ref and do nothing to a HUD that is
    // gone.
    Engine::Ref<GameUICanvas> self(this);
    Brisa::PPAdsCtrl::Instance().ShowPPAds("ItemPP", PPCurrencyCofig::coin, [self, k] {
        Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
        // Whichever answer comes first uses the prop, once; the other handler
        // is dropped so a later, unrelated answer cannot use it again.
        auto tokens = std::make_shared<std::pair<int, int>>(0, 0);
        // Built before either handler has a token, so the pair is shared: both copies of this
        // lambda see the values filled in below.
        auto useOnce = [self, k, tokens] {
            Brisa::PPAdsCtrl& ctrl = Brisa::PPAdsCtrl::Instance();
            ctrl.NoThanks.Remove(tokens->first);
            ctrl.CollectAdFinish.Remove(tokens->second);
            if (GameUICanvas* hud = self.Get()) hud->UseProp(k);
        };
        tokens->first = ads.NoThanks.Add(useOnce);
        tokens->second = ads.CollectAdFinish.Add([useOnce](bool) { useOnce(); });
    });
}

// Each prop method checks its count again, since the count may have changed while the cash pop-up
// was open.
void GameUICanvas::UseProp(int k) {
    switch (k) {
        case 1: UseProp1(); break;
        case 2: UseProp2(); break;
        case 3: UseProp3(); break;
        case 4: UseProp4(); break;
        default: Vantor::VantorFrameworkLog::Error(std::string(kLog) + "no prop " + std::to_string(k)); break;
    }
}

// Blasts one random ore: it leaves the list, its coins fly off, and a token or bag pays out when
// the explosion ends. The prop is spent only after the checks have passed.
void GameUICanvas::UseProp1() {
    DataManager& data = DataManager::Instance();
    std::vector<std::shared_ptr<OreCtrl>>& ores = GameSession::levelManager().oreList;
    // The field may have emptied while the cash pop-up was open.
    if (ores.empty() || data.Prop1() <= 0) {
        Vantor::VantorFrameworkLog::Warning(std::string(kLog) + "prop 1 has nothing to blast");
        return;
    }
    data.Prop1(data.Prop1() - 1);
    // The index goes into ores unchecked, so it has to stay below size(); the list is known to
    // hold at least one ore here.
    const int index = Vantor::Utility::Random::GetRandom(0, static_cast<int>(ores.size()));
    // This copy of the shared pointer keeps the ore alive once erase has dropped the list's own.
    std::shared_ptr<OreCtrl> ore = ores[index];
    ores.erase(ores.begin() + index);

    // Type and position are copied out before ClearSelf, because the effect and the coin fly still
    // need them afterwards.
    const int type = ore->data.type;
    OreView* view = ore->view.Get();
    GameCanvas* canvas = GameSession::gameCanvas();
    Engine::Vec3 at{};
    if (view) {
        at = view->GetTransform().Position();
    } else {
        Vantor::VantorFrameworkLog::Warning(std::string(kLog) + "the blasted ore has no object");
    }

    IEffectMannager* effects = Vantor::GI::Effect();
    std::shared_ptr<Engine::Entity> fire = Vantor::PrefabConfig::SmallExplosionFire();
    // Stays null when the effect manager, the prefab or the canvas is missing, which leads to the
    // direct payout below.
    Engine::Entity* blast = (effects && fire && canvas) ? effects->Create(fire, at, canvas->effectRoot) : nullptr;
    if (blast) {
        Engine::Ref<GameUICanvas> self(this);
        // The type travels as the callback's parameter and comes back in a std::any. The any_cast
        // yields null unless it holds exactly an int, so type must stay an int.
        effects->SetEndCallBack(
            blast,
            [self](const std::any& param) {
                const int* t = std::any_cast<int>(&param);
                if (GameUICanvas* hud = self.Get(); hud && t) hud->PP(*t);
            },
            type);
    } else {
        // Without the effect there is no end to wait for; a token or bag still pays.
        Vantor::VantorFrameworkLog::Warning(std::string(kLog) + "no explosion effect (effects not loaded)");
        PP(type);
    }

    // The fly starts a little below the ore. Giving it the ore's data makes it worth Multiple
    // times the ore's value, credited when it lands rather than here.
    if (MoneyFly* money = CoinPayout::LaunchFly({at.x, at.y - 10.0f / Engine::kWorldUnit, at.z})) {
        money->data = ore->data;
    }
    SpecialOrePayout::PlaySound("GetCoin.mp3");
    ore->ClearSelf();

    // The blast may have taken the last ore, which ends the level. Handlers run before SendEvent
    // returns, so this comes last, once the ore is cleared and its payout is under way.
    if (ores.empty()) {
        if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) events->SendEvent<EventConfig::GameWinEvent>();
    }
}

void GameUICanvas::PP(int type) { SpecialOrePayout::Pay(type); }

// A second use while the timer runs is refused without spending a prop. Coin flies read Multiple
// again on landing: an ore worth 50 that shows 100 credits 100 if it lands before the timer ends,
// and 50 if it lands after.
void GameUICanvas::UseProp2() {
    DataManager& data = DataManager::Instance();
    if (data.Prop2() <= 0 || Running(doubleTimer)) return;
    data.Prop2(data.Prop2() - 1);
    data.Multiple = 2;
    doubleTimer = StartPropTimer(prop2, mask2, prop2Timer, [this] {
        DataManager::Instance().Multiple = 1;
        ShowDoubleBadge(false);
    });
    ShowDoubleBadge(true);
}

// Swaps the hook for the timer's length and puts it back at the end. The machine is looked up
// again then, as it may have gone or been replaced in the meantime.
void GameUICanvas::UseProp3() {
    DataManager& data = DataManager::Instance();
    if (data.Prop3() <= 0 || Running(goldClawTimer)) return;
    data.Prop3(data.Prop3() - 1);
    if (MachineCtrl::instance) MachineCtrl::instance->ChangeHook(false);
    goldClawTimer = StartPropTimer(prop3, mask3, prop3Timer, [] {
        if (MachineCtrl::instance) MachineCtrl::instance->ChangeHook(true);
    });
}

// Adds three hooks at once and has no timer, so it can be used again straight away while the count
// lasts.
void GameUICanvas::UseProp4() {
    DataManager& data = DataManager::Instance();
    if (data.Prop4() <= 0) return;
    data.HoolCount(data.HoolCount() + 3);
    data.Prop4(data.Prop4() - 1);
}

// Shared by props 2 and 3: covers the button with a full mask, shows the time left and blocks the
// button until the timer ends, which also keeps a tap from starting the same prop twice. The
// caller applies the prop's effect itself and passes in onEnd what undoes it.
std::shared_ptr<Vantor::ITimer> GameUICanvas::StartPropTimer(Engine::Button* button, Engine::Image* mask,
                                                             Engine::TextLabel* timeLeft,
                                                             std::function<void()> onEnd) {
    if (mask) {
        mask->Enabled(true);
        mask->FillAmount(1);
    }
    if (timeLeft) timeLeft->SetText(TimeLeftText(propSeconds));
    ShowTimeLeft(timeLeft, true);
    if (button) button->Interactable(false);
    // The timer belongs to this component, so neither callback can outlive it.
    return StartOnceTimer(
        [button, mask, timeLeft, onEnd = std::move(onEnd)](Vantor::ITimer&) {
            // The effect is undone before the button opens again, so a new use cannot be reset by
            // the old one's end.
            onEnd();
            if (mask) mask->Enabled(false);
            ShowTimeLeft(timeLeft, false);
            if (button) button->Interactable(true);
        },
        [mask, timeLeft](Vantor::ITimer& timer) {
            // The mask drains from 1 to 0: after a quarter of propSeconds it is filled to 0.75.
            if (mask) mask->FillAmount(1 - timer.CurTime() / propSeconds);
            if (timeLeft) timeLeft->SetText(TimeLeftText(propSeconds - timer.CurTime()));
        },
        propSeconds);
}

void GameUICanvas::ChangeLevelBy(int delta) {
    DataManager& data = DataManager::Instance();
    data.Level(data.Level() + delta);
    // The setter keeps level 1 on a step below it; the field is laid out anew either way.
    GameSession::levelManager().SetLevel(data.Level());
}

// Raises the game's own money, announced by its setter, and the kit's test balances when a kit is
// present. The exchange count goes up either way.
void GameUICanvas::AddDebugMoney() {
    DataManager& data = DataManager::Instance();
    data.Money(data.Money() + 10000);
    if (Brisa::IQelPPAds* kit = Brisa::BrisaHub::Instance().PPAds) {
        kit->AddTestMoney(PPCurrencyCofig::coin, 5000);
        kit->AddTestMoney(PPCurrencyCofig::amazon, 5000);
    }
    data.ExchangeCount += 1;
}
