#pragma once
// Tells the player that redeeming needs an exchange chance and leads to the
// lucky wheel, where chances are won.

#include <any>

#include "engine/ui/Button.h"
#include "ui/manager/UIPanelBehaviour.h"

class ExchangePanel : public Vantor::UIPanelBehaviour {
public:
    // The template path of this panel and of the wheel it leads to.
    static constexpr const char* kPath = "Prefabs/Panels/ExchangePanel";
    static constexpr const char* kSpinPanelPath = "Prefabs/Panels/LucklySpinPanel";
    // The registered type name of the wheel's panel component.
    static constexpr const char* kSpinPanelType = "LucklySpinPanel";

    Engine::Button* gotoSpinBtn = nullptr;

    void Init(const std::any& param) override;
    // Closes this panel and any open wheel, then opens a fresh wheel on the main canvas.
    void OnGotoSpin();

protected:
    void OnCreate() override;
};
