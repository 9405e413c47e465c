#pragma once
// The HUD on the main UI canvas: the coin counter's icon (coin flies land
// there), the wallet readout (WalletReadout, while the reward kit is open),
// the four prop buttons with counts and cooldown masks, the settings and
// lucky-wheel buttons and the debug buttons (shown only in debug runs).
// While props 2 and 3 run, their buttons count down the time left, and a
// "x2" badge sits by the coin counter while payouts are doubled.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"
#include "game/data/EventConfig.h"

class GameUICanvas : public Vantor::BaseBehaviour {
public:
    // The HUD of the current game scene, or nullptr.
    static GameUICanvas* Current();
    // Whether the debug buttons are shown (the front end's --debug).
    static void ShowDebugButtons(bool show);

    Engine::Button* lastDebugBtn = nullptr;
    Engine::Button* nextDebugBtn = nullptr;
    Engine::Button* deleteDeBugBtn = nullptr;
    Engine::Button* moneyDebugBtn = nullptr;
    Engine::Button* prop1 = nullptr;
    Engine::Button* prop2 = nullptr;
    Engine::Button* prop3 = nullptr;
    Engine::Button* prop4 = nullptr;
    Engine::Button* settingBtn = nullptr;
    Engine::Button* lucklySpinBtn = nullptr;
    Engine::Transform* moneyIcon = nullptr;
    Engine::TextLabel* prop1Text = nullptr;
    Engine::TextLabel* prop2Text = nullptr;
    Engine::TextLabel* prop3Text = nullptr;
    Engine::TextLabel* prop4Text = nullptr;
    Engine::Image* mask2 = nullptr;
    Engine::Image* mask3 = nullptr;
    // The time left on props 2 and 3 while they run ("2:59").
    Engine::TextLabel* prop2Timer = nullptr;
    Engine::TextLabel* prop3Timer = nullptr;
    // By the coin counter while payouts are doubled.
    Engine::Entity* doubleBadge = nullptr;

    // How long props 2 and 3 run.
    static constexpr float propSeconds = 180.0f;

    // Whether a point of the screen (pixels, origin top-left, y down) lies on
    // the playing field rather than on the HUD's chrome (see HudLayout).
    bool IsOnField(Engine::Vec2 screenPixel) const;

    // Prop button k (1 to 4), or nullptr.
    Engine::Button* PropButton(int k) const;
    // "m:ss" of the seconds left, counted up to the next whole second.
    static std::string TimeLeftText(float seconds);

    // Pays a blasted token or bag once its explosion has ended.
    void PP(int type);

    // The prop buttons' actions: each spends one prop of its kind.
    void UseProp1();
    void UseProp2();
    void UseProp3();
    void UseProp4();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRefreshProp(EventConfig::RefreshPropEvent&);
    // A tap on prop button k: the gates (empty field, none left, the cash
    // pop-up while the reward kit is open), then the use.
    void OnPropBtn(int k);
    void UseProp(int k);
    // Props 2 and 3: the button stays off, the mask winds down and the
    // time left counts down while the timer runs; `onEnd` undoes the
    // prop's effect.
    std::shared_ptr<Vantor::ITimer> StartPropTimer(Engine::Button* button, Engine::Image* mask,
                                                   Engine::TextLabel* timeLeft, std::function<void()> onEnd);
    void ShowDoubleBadge(bool shown);
    static bool Running(const std::shared_ptr<Vantor::ITimer>& timer) { return timer && timer->IsRunning(); }
    void ChangeLevelBy(int delta);
    void AddDebugMoney();
    // The canvas the HUD's panels open on (its own).
    Engine::Canvas* HudCanvas() const;
    // Shows or hides the debug buttons' objects.
    void ApplyDebugVisibility(bool shown);

    // The running timers of props 2 and 3; one of a kind at a time.
    std::shared_ptr<Vantor::ITimer> doubleTimer;
    std::shared_ptr<Vantor::ITimer> goldClawTimer;
};
