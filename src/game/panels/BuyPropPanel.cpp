/*
 * Grants one prop by either of two routes that share the same ending: the count in DataManager
 * goes up, RefreshPropEvent is sent and PropFly is launched. OnCreate looks up the parts, and Init
 * then reads the prop number and binds the buttons to them. The coin route finishes while the
 * panel still exists; the video route finishes in a static handler that needs only the prop
 * number. With an invalid number the panel still opens and its buttons only close it.
 */
#include "game/panels/BuyPropPanel.h"

#include <string>

#include "config/global/TipsDefine.h"
#include "engine/core/Entity.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/events/IEventLoop.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"
#include "game/data/EventConfig.h"
#include "game/effects/PropFly.h"
#include "game/hud/GameUICanvas.h"
#include "game/panels/PanelCommon.h"
#include "reward/PPAdsCtrl.h"
#include "ui/alert/IAlertManager.h"

namespace {

void Alert(const std::string& text) {
    if (Vantor::IAlertManager* alerts = Vantor::GI::AlertMgr()) alerts->Show(text);
}

void AnnounceProps() {
    if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) events->SendEvent<EventConfig::RefreshPropEvent>();
}

}  // namespace

void BuyPropPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    closeBtn = GameParts::Get<Engine::Button>(root, "closeBtn");
    propShowImg = GameParts::Get<Engine::Image>(root, "propShowImg");
    videoGetBtn = GameParts::Get<Engine::Button>(root, "videoGetBtn");
    moneyGetBtn = GameParts::Get<Engine::Button>(root, "moneyGetBtn");
    priceText = GameParts::Get<Engine::TextLabel>(root, "priceText");
    propNameText = GameParts::Get<Engine::TextLabel>(root, "propNameText");
    propDescText = GameParts::Get<Engine::TextLabel>(root, "propDescText");
}

void BuyPropPanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    // The pointer form of any_cast gives null for another type instead of throwing, so m_propIndex
    // then keeps its 0 and ValidProp() fails.
    if (const int* prop = std::any_cast<int>(&param)) m_propIndex = *prop;
    if (!ValidProp()) {
        Vantor::VantorFrameworkLog::Error("BuyPropPanel: no prop " + std::to_string(m_propIndex) +
                                          "; the shop sells nothing");
    }
    // The listeners hold a Ref rather than a raw this, and each checks it for null before calling
    // the panel.
    Engine::Ref<BuyPropPanel> self(this);
    if (closeBtn) {
        closeBtn->AddListener([self] {
            if (BuyPropPanel* panel = self.Get()) panel->Close();
        });
    }
    if (videoGetBtn) {
        videoGetBtn->AddListener([self] {
            if (BuyPropPanel* panel = self.Get()) panel->OnVideoGet();
        });
    }
    if (moneyGetBtn) {
        moneyGetBtn->AddListener([self] {
            if (BuyPropPanel* panel = self.Get()) panel->OnMoneyGet();
        });
    }
    if (propShowImg && ValidProp()) propShowImg->SpriteName("prop" + std::to_string(m_propIndex));
    // Props count from 1 and the array from 0: prop 2 reads propPrice[1], 400. ValidProp() must
    // come first, since 0 would index -1.
    if (priceText && ValidProp()) priceText->SetText(std::to_string(propPrice[m_propIndex - 1]));
    PanelCommon::ShowPropInfo(propNameText, propDescText, m_propIndex);
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
}

void BuyPropPanel::OnMoneyGet() {
    // Close() below starts the closing, so a further tap stops here instead of paying a second
    // time.
    if (IsClosing()) return;
    if (ValidProp()) {
        DataManager& data = DataManager::Instance();
        const int price = propPrice[m_propIndex - 1];
        // Having exactly the price is enough: 200 coins buy prop 1 and leave 0.
        if (data.Money() < price) {
            Alert(Vantor::TipsDefine::NOT_EOUGHT_MONEY());
        } else {
            data.Money(data.Money() - price);
            data.Prop(m_propIndex, PanelCommon::AddClamped(data.Prop(m_propIndex), 1));
            // Sent after the count is stored, so a listener that reads DataManager sees the new
            // number.
            AnnounceProps();
            if (propShowImg) PropFly::Launch(m_propIndex, propShowImg->GetTransform().Position());
        }
    }
    PanelCommon::PlaySound(PanelCommon::kButtonSound);
    Close();
}

void BuyPropPanel::OnVideoGet() {
    if (IsClosing()) return;
    if (!ValidProp()) {
        Close();
        return;
    }
    if (PanelCommon::RewardedAdReady()) {
        const int prop = m_propIndex;
        Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
        // The close handler is added inside this callback, so a request that never calls it leaves
        // no handler behind.
        ads.ShowRewardAds(kAdEntry, [prop, &ads] {
            ads.RewardedAdsClosed.Add(
                [prop](const std::string&, bool isReward, const Plexa::CallbackInfo*) { OnRewardedAdsClosed(prop, isReward); });
        });
    } else {
        Alert(Vantor::TipsDefine::No_Ads());
    }
    Close();
}

void BuyPropPanel::OnRewardedAdsClosed(int prop, bool isReward) {
    // A video closed without a reward changes nothing.
    if (!isReward) return;
    DataManager& data = DataManager::Instance();
    data.Prop(prop, PanelCommon::AddClamped(data.Prop(prop), 1));
    AnnounceProps();
    // The shop has gone with the video: the prop comes from the middle of the screen.
    if (GameUICanvas* hud = GameUICanvas::Current()) PropFly::Launch(prop, hud->GetTransform().Position());
}
