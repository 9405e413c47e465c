#pragma once
// The prop shop for one prop: buy it with coins or get it for a rewarded
// video. Either button closes the panel at once; an ad's reward arrives
// after the panel is gone, so it carries the prop number itself.

#include <any>
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/manager/UIPanelBehaviour.h"

class BuyPropPanel : public Vantor::UIPanelBehaviour {
public:
    // The template path a prop button opens.
    static constexpr const char* kPath = "Prefabs/Panels/BuyPropPanel";
    // The ad entry of the free prop.
    static constexpr const char* kAdEntry = "qwer";

    Engine::Button* closeBtn = nullptr;
    // The picture of the prop on sale ("prop1" … "prop4").
    Engine::Image* propShowImg = nullptr;
    Engine::Button* videoGetBtn = nullptr;
    Engine::Button* moneyGetBtn = nullptr;
    // The price on the coins button (a display part; the shop works without it).
    Engine::TextLabel* priceText = nullptr;
    // The prop's name and what it does, in one line each.
    Engine::TextLabel* propNameText = nullptr;
    Engine::TextLabel* propDescText = nullptr;
    // The prop on sale, 1 to 4 (0 when the parameter was not a number).
    int m_propIndex = 0;
    // Coins for props 1 to 4.
    std::array<int, 4> propPrice{200, 400, 400, 200};

    void Init(const std::any& param) override;
    // The coins button: pays and adds the prop, or tells the player they are short.
    void OnMoneyGet();
    // The video button: shows a rewarded video for the prop, or says there is none.
    void OnVideoGet();

protected:
    void OnCreate() override;

private:
    bool ValidProp() const { return m_propIndex >= 1 && m_propIndex <= static_cast<int>(propPrice.size()); }
    // The ad's answer: one more of `prop` when rewarded.
    static void OnRewardedAdsClosed(int prop, bool isReward);
};
