#pragma once
// The mystery bag's prize: one prop, shown at once and granted only when the
// player presses continue.

#include <any>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/manager/UIPanelBehaviour.h"

class MysteryPanel : public Vantor::UIPanelBehaviour {
public:
    // The template path a bag opens.
    static constexpr const char* kPath = "Prefabs/Panels/MysteryPanel";

    Engine::Button* continueBtn = nullptr;
    // The rotating light behind the prop.
    Engine::Transform* lightImg = nullptr;
    Engine::Image* rewardIcon = nullptr;
    // The prop's name and what it does, in one line each.
    Engine::TextLabel* propNameText = nullptr;
    Engine::TextLabel* propDescText = nullptr;
    // The prop number (1 to 4) the bag holds; 0 when the parameter was not a number.
    int rewardType = 0;

    void Init(const std::any& param) override;
    // Grants the prop once, then closes.
    void OnContinue();
    // Kills the light, then closes.
    void Close() override;

protected:
    void OnCreate() override;

private:
    bool granted_ = false;
};
