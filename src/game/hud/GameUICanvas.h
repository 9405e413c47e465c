#pragma once
// The HUD on the main UI canvas: the coin counter's icon (coin flies land
// there), the four prop buttons with counts and cooldown masks, the settings
// and lucky-wheel buttons and the debug buttons (shown only in debug runs).

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"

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

    // Pays a blasted token or bag once its explosion has ended.
    void PP(int type);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
};
