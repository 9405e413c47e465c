#pragma once
// The menu's canvas: its play button enters the game scene.

#include "engine/ui/Button.h"
#include "framework/scene/BaseBehaviour.h"

class MainCanvas : public Vantor::BaseBehaviour {
public:
    Engine::Button* playBtn = nullptr;

protected:
    void OnCreate() override;
};
