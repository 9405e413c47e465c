/*
 * Takes the wheel from opening to payout: Init picks the wheel, its item list and its weights
 * together, and one sector index then ties the three. A spin button leads to a rewarded video, the
 * closed video to a draw, the draw to the tween and the tween's end to the payout. The reward is
 * thus settled before the wheel moves; the turn only shows it. isRotating and the closing state
 * are checked both before the video and after it, and the callbacks test a Ref before use because
 * the panel may be gone when they run.
 */
#include "game/wheel/LucklySpinPanel.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "config/global/TipsDefine.h"
#include "engine/core/Entity.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/utility/StringFormat.h"
#include "framework/utility/Utils.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"
#include "game/panels/PanelCommon.h"
#include "reward/BrisaHub.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"
#include "reward/QelStatus.h"
#include "ui/alert/IAlertManager.h"
#include "ui/manager/UIManager.h"

namespace {

constexpr const char* kLog = "LucklySpinPanel: ";

// The angle in [0, 360), as the wheel's rotation reads when read as Euler angles.
float PositiveDegrees(float degrees) {
    // std::fmod keeps the sign of its dividend, so a negative remainder needs one turn added: -450
    // gives -90, then 270.
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

}  // namespace

// An item is {kind, sub, amount}: kind 1 is coins, 2 a prop, 3 cash, 4 an exchange chance. Its
// place in the list is the sector number and also the index into the branch weights, so reordering
// a list without its weights changes the odds. Entry 6 of variant 1 is {1, 3, 500}: 500 coins,
// with the wheel at rest at 6 × 45 = 270 degrees.
std::vector<LucklySpinPanel::Item> LucklySpinPanel::InitItem(int branch) {
    switch (branch) {
        case 1:
            return {{1, 1, 100}, {1, 2, 200}, {2, 3, 2}, {2, 4, 2}, {2, 1, 2}, {2, 2, 2}, {1, 3, 500}, {1, 3, 1000}};
        case 2:
            return {{3, 1, 1}, {3, 2, 1}, {2, 1, 2}, {2, 3, 2}, {3, 1, 1}, {3, 2, 1}, {1, 3, 500}, {1, 4, 1000}};
        case 3:
            return {{3, 1, 1}, {3, 2, 1}, {1, 3, 500}, {4, 1, 1}, {3, 1, 1}, {3, 2, 1}, {4, 1, 1}, {1, 4, 1000}};
        default:
            return {};
    }
}

std::string LucklySpinPanel::SectorSprite(const Item& item) {
    if (item[0] == 3) {
        // The cash sectors show the tokens the player grabs on the field.
        if (item[1] == 1) return "ore_pp";
        if (item[1] == 2) return "ore_am";
        return {};
    }
    // Other kinds take their icon name from the reward panel's lookup; a cash item with an
    // unlisted sub has already returned an empty name.
    return RewardPanel::IconSprite(item);
}

// {1, 3, 500} reads "500" and {2, 1, 2} reads "x2"; a cash item gives an empty text, which
// ShowSectors takes as the sign to hide the label.
std::string LucklySpinPanel::SectorAmount(const Item& item) {
    const auto [kind, sub, amount] = item;
    if (kind == 1) return std::to_string(amount);
    if (kind == 2 || kind == 4) return "x" + std::to_string(amount);
    // The kit decides how much cash a sector pays.
    return {};
}

void LucklySpinPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    turnTable = GameParts::GetTransform(root, "turnTable");
    closeBtn = GameParts::Get<Engine::Button>(root, "closeBtn");
    spin1 = GameParts::Get<Engine::Button>(root, "spin1");
    spin2 = GameParts::Get<Engine::Button>(root, "spin2");
    rewardRoot = GameParts::GetTransform(root, "rewardRoot");
    tick = GameParts::GetTransform(root, "tick");
    slider = GameParts::Get<Engine::Slider>(root, "slider");
    sliderText = GameParts::Get<Engine::TextLabel>(root, "sliderText");
    lightImg = GameParts::GetTransform(root, "lightImg");
}

void LucklySpinPanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    Engine::Ref<LucklySpinPanel> self(this);
    if (closeBtn) {
        closeBtn->AddListener([self] {
            if (LucklySpinPanel* panel = self.Get()) panel->Close();
        });
    }
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
    for (Engine::Button* spin : {spin1, spin2}) {
        if (!spin) continue;
        spin->AddListener([self] {
            if (LucklySpinPanel* panel = self.Get()) panel->StartRotate();
        });
    }

    // Cleared first so that another Init would not list the wheels twice. Child order matters,
    // since trans[variant_ - 1] is the wheel in use.
    trans.clear();
    if (turnTable) {
        const Engine::Entity& table = turnTable->GetEntity();
        for (size_t i = 0; i < table.ChildCount(); ++i) trans.push_back(&table.Child(i)->GetTransform());
    }
    // The panel still opens with too few wheels; if the chosen one is missing, curTurntable stays
    // null and RotateTween gives up the spin.
    if (trans.size() < 3) {
        Vantor::VantorFrameworkLog::Error(std::string(kLog) + "turnTable holds " + std::to_string(trans.size()) +
                                          " wheels, not 3");
    }

    const Brisa::IQelPPAds* kit = Brisa::BrisaHub::Instance().PPAds;
    const bool kitOpen = kit && kit->CurStatus() == QelStatus::QEL_OPEN;
    // The rest of the set-up follows from this number: an open kit with an item within reach gives
    // 3, so trans[2] is shown and list 3 is drawn with branch3.
    variant_ = !kitOpen ? 1 : (AchieveAnyItem() ? 3 : 2);
    for (size_t i = 0; i < trans.size(); ++i) trans[i]->GetEntity().SetActive(static_cast<int>(i) == variant_ - 1);
    if (tick) tick->GetEntity().SetActive(variant_ == 3);

    DataManager& data = DataManager::Instance();
    curTurntable = static_cast<size_t>(variant_) <= trans.size() ? trans[variant_ - 1] : nullptr;
    curLucklyItems = InitItem(variant_);
    // The address is kept because EndAnimHandle recognises the third wheel by comparing it with
    // &branch3. It must come from the same variant as curLucklyItems, or a drawn index would name
    // the wrong item.
    curBranchWeight = variant_ == 1 ? &data.branch1 : variant_ == 2 ? &data.branch2 : &data.branch3;
    ShowSectors();
    if (curTurntable) restAngle_ = PositiveDegrees(curTurntable->LocalRotation());

    if (variant_ == 3) {
        AddEvent<EventConfig::RefreshLucklySpinCountEvent>(this, &LucklySpinPanel::OnRefreshLucklySpinCount);
        // Called by hand so that the bar shows the stored count at once, not only after the next
        // spin; a stored count of five would be paid out here too.
        EventConfig::RefreshLucklySpinCountEvent refresh;
        OnRefreshLucklySpinCount(refresh);
    }
    PanelCommon::StartLightRotation(lightImg);
}

bool LucklySpinPanel::AchieveAnyItem() const {
    const Brisa::IQelPPAds* kit = Brisa::BrisaHub::Instance().PPAds;
    if (!kit) return false;
    bool any = false;
    // Every item is looked at (and logged), not only up to the first.
    const std::pair<const char*, const char*> lists[] = {{PPCurrencyCofig::coin, "pp:"}, {PPCurrencyCofig::amazon, "am:"}};
    for (const auto& [currency, prefix] : lists) {
        for (const Brisa::QelItem& item : kit->GetAllItems(currency)) {
            if (item.CanBuyNew() && !kit->IsRecive(item)) {
                any = true;
                Vantor::VantorFrameworkLog::Warning(std::string(prefix) + "True");
            }
        }
    }
    return any;
}

void LucklySpinPanel::ShowSectors() {
    // Hidden wheels are filled as well. The limit of 3 matters: InitItem(4) returns an empty list,
    // and the indexing below would read past its end.
    for (size_t w = 0; w < trans.size() && w < 3; ++w) {
        const std::vector<Item> items = InitItem(static_cast<int>(w) + 1);
        const Engine::Entity& wheel = trans[w]->GetEntity();
        for (int i = 0; i < kSectors; ++i) {
            const std::string name = "sector" + std::to_string(i);
            Engine::Entity* sector = wheel.FindChild(name);
            if (!sector) {
                GameParts::ReportMissing(wheel, name);
                continue;
            }
            if (auto* icon = GameParts::Get<Engine::Image>(*sector, "icon")) {
                icon->SpriteName(SectorSprite(items[static_cast<size_t>(i)]));
                icon->SetColor({1, 1, 1, 1});
            }
            if (auto* amount = GameParts::Get<Engine::TextLabel>(*sector, "amount")) {
                const std::string text = SectorAmount(items[static_cast<size_t>(i)]);
                amount->SetText(text);
                amount->GetEntity().SetActive(!text.empty());
            }
        }
    }
}

void LucklySpinPanel::StartRotate() {
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
    // The click sound has already played, even for a refused tap. Nothing is drawn in this method;
    // that waits for OnRewardedAdsClosed.
    if (isRotating || IsClosing()) return;
    if (!PanelCommon::RewardedAdReady()) {
        if (Vantor::IAlertManager* alerts = Vantor::GI::AlertMgr()) alerts->Show(Vantor::TipsDefine::No_Ads());
        return;
    }
    Engine::Ref<LucklySpinPanel> self(this);
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
    // The lambda may capture ads by reference because it names the object Instance() returned, not
    // a local that ends with this call.
    ads.ShowRewardAds(kAdEntry, [self, &ads] {
        ads.RewardedAdsClosed.Add([self](const std::string& /*unitId*/, bool isReward, const Plexa::CallbackInfo*) {
            if (LucklySpinPanel* panel = self.Get()) panel->OnRewardedAdsClosed(isReward);
        });
    });
}

void LucklySpinPanel::OnRewardedAdsClosed(bool isReward) {
    // A video closed early pays nothing; a wheel already turning or on its
    // way out takes no second spin.
    if (!isReward || isRotating || IsClosing()) return;
    // A result of -1 (no weights) or one past the list returns before isRotating is set, so the
    // buttons keep working.
    const int i = DrawSector();
    if (i < 0 || static_cast<size_t>(i) >= curLucklyItems.size()) {
        Vantor::VantorFrameworkLog::Error(std::string(kLog) + "no sector drawn");
        return;
    }
    // Must come before RotateTween, which clears it again when there is no wheel; set afterwards,
    // it would block the buttons with no tween to release them.
    isRotating = true;
    curPropIndex = i;
    const Item& item = curLucklyItems[static_cast<size_t>(i)];
    Vantor::VantorFrameworkLog::Warning("大分类：{0}，小分类：{1}，数量：{2}", item[0], item[1], item[2]);
    RotateTween({0, 0, kSectorDegrees * static_cast<float>(i)});
}

int LucklySpinPanel::DrawSector() const {
    if (!curBranchWeight) return -1;
    // The seed takes the low 32 bits of the tick count. It is set anew for each draw, so the same
    // tick value with the same weights gives the same sector.
    Engine::Random::Seed(static_cast<int32_t>(static_cast<uint32_t>(Engine::LocalClock::Ticks() & 0xffffffff)));
    return Vantor::Utils::RandomIndex(*curBranchWeight);
}

void LucklySpinPanel::RotateTween(Engine::Vec3 offset) {
    // An earlier tween must not go on driving the same rotation beside the new one.
    rotateTween.Kill();
    if (!curTurntable) {
        Vantor::VantorFrameworkLog::Error(std::string(kLog) + "no wheel to turn");
        isRotating = false;
        return;
    }
    // Read the angle as the wheel shows it, in [0, 360): the spin then always
    // ends on offset.z after the extra turns, and the angle stays small
    // however many spins the panel sees.
    const float z0 = PositiveDegrees(curTurntable->LocalRotation());
    curTurntable->LocalRotation(z0);
    // z0 cancels out, leaving offset.z + 2160 from any start. From 90 to sector 3: 90 + 135 + 1800
    // + 360 - 90 = 2295, a turn of 2205 degrees that rests at 2295 - 6 × 360 = 135. The added 360
    // keeps the five full turns even when z0 is larger than offset.z.
    const float target = z0 + offset.z + defaultRotateAngle.z + 360.0f - z0;
    restAngle_ = PositiveDegrees(target);
    Engine::Ref<LucklySpinPanel> self(this);
    // A wheel slows down as friction would, never swinging back past the
    // sector it stops on.
    rotateTween = Engine::Tweens::LocalRotateTo(*curTurntable, target, kSpinSeconds, Engine::RotateMode::Full)
                      .SetEase(Engine::Ease::OutQuad)
                      .OnComplete([self] {
                          if (LucklySpinPanel* panel = self.Get()) panel->EndAnimCallback();
                      });
}

void LucklySpinPanel::EndAnimCallback() {
    // Released before the index check, so the early return below cannot leave the buttons blocked.
    isRotating = false;
    // Swaps the tween's large end angle, such as 2295, for the equal 135 within one turn.
    if (curTurntable) curTurntable->LocalRotation(restAngle_);
    if (curPropIndex < 0 || static_cast<size_t>(curPropIndex) >= curLucklyItems.size()) return;
    EndAnimHandle(curLucklyItems[static_cast<size_t>(curPropIndex)]);
}

void LucklySpinPanel::EndAnimHandle(const Item& item) {
    const int kind = item[0];
    if (kind == 1 || kind == 2 || kind == 4) {
        OpenRewardPanel(item, /*insideWheel=*/true);
    } else if (kind == 3) {
        const bool paypal = item[1] == 1;
        const char* eventName = paypal ? kPayPalEvent : kAmazonEvent;
        // The kit shows its collect dialog and books the cash itself.
        Brisa::PPAdsCtrl::Instance().ShowPPAds(eventName, paypal ? PPCurrencyCofig::coin : PPCurrencyCofig::amazon,
                                               [] {});
    }
    // Compares addresses, not weights. Storing the new count runs OnRefreshLucklySpinCount, which
    // may open the extra chance, so the sector's own reward comes first.
    if (curBranchWeight == &DataManager::Instance().branch3) {
        DataManager& data = DataManager::Instance();
        data.LucklySpinCount(data.LucklySpinCount() + 1);
    }
}

void LucklySpinPanel::OpenRewardPanel(const Item& item, bool insideWheel) {
    Vantor::UIManager& ui = Vantor::UIManager::Instance();
    Vantor::IUIPanelBehaviour* panel =
        ui.Create(RewardPanel::kPath, item, Vantor::PanelMaskMode::None, ui.MainCanvas(), nullptr);
    // The panel starts on the main canvas and stays there for the extra chance, or when rewardRoot
    // is missing.
    if (!panel || !insideWheel || !rewardRoot) return;
    Engine::Entity& object = panel->PanelObject();
    object.SetParent(&rewardRoot->GetEntity(), false);
    if (Engine::RectTransform* rect = object.GetRect()) rect->AnchoredPosition({0, 0});
}

void LucklySpinPanel::OnRefreshLucklySpinCount(EventConfig::RefreshLucklySpinCountEvent&) {
    DataManager& data = DataManager::Instance();
    const int count = data.LucklySpinCount();
    // The 5 is written out in this text, so it has to change together with kSpinsPerChance.
    if (sliderText) sliderText->SetText(Vantor::VantorUtility::String::Format("{0}/5", count));
    if (slider) slider->Value(static_cast<float>(count) / static_cast<float>(kSpinsPerChance));
    // On the fifth spin the nested call sees 0 and fails this test, so one chance is opened, after
    // the reset.
    if (count == kSpinsPerChance) {
        data.LucklySpinCount(0);  // runs this handler again: the bar shows 0
        OpenRewardPanel({4, 1, 1}, /*insideWheel=*/false);
    }
}

void LucklySpinPanel::Close() {
    // A repeated call stops here, so the sound and the tween clean-up are not run again.
    if (IsClosing()) return;
    UIPanelBehaviour::Close();
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
    // A spin still turning ends here: no reward, no progress.
    if (curTurntable) Engine::Tweens::KillAll(*curTurntable);
    if (lightImg) Engine::Tweens::KillAll(*lightImg);
    isRotating = false;
}
