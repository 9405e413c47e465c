/*
 * Shows the prop named by Init's parameter and adds it to the player's count in OnContinue, not on
 * opening. rewardType carries the number from one to the other, and granted_ lets the grant happen
 * once. Closing goes through the override here, which stops the light before the base class closes
 * the panel.
 */
#include "game/panels/MysteryPanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"
#include "game/effects/PropFly.h"
#include "game/panels/PanelCommon.h"

void MysteryPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    continueBtn = GameParts::Get<Engine::Button>(root, "continueBtn");
    rewardIcon = GameParts::Get<Engine::Image>(root, "rewardIcon");
    propNameText = GameParts::Get<Engine::TextLabel>(root, "propNameText");
    propDescText = GameParts::Get<Engine::TextLabel>(root, "propDescText");
    if (Engine::Entity* light = GameParts::Find(root, "lightImg")) {
        lightImg = &light->GetTransform();
    } else {
        GameParts::ReportMissing(root, "lightImg");
    }
}

void MysteryPanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    if (const int* prop = std::any_cast<int>(&param)) {
        rewardType = *prop;
    } else {
        Vantor::VantorFrameworkLog::Error("MysteryPanel: the parameter is not a prop number; nothing to grant");
    }
    // Only 1 to 4 have a picture and texts; prop 3, for example, shows the sprite "icon3".
    if (rewardType >= 1 && rewardType <= 4) {
        if (rewardIcon) {
            rewardIcon->SpriteName("icon" + std::to_string(rewardType));
            rewardIcon->SetColor({1, 1, 1, 1});  // the template keeps the empty icon clear
            rewardIcon->SetNativeSize();
        }
        PanelCommon::ShowPropInfo(propNameText, propDescText, rewardType);
    } else if (param.has_value() && std::any_cast<int>(&param)) {
        // Reached only for a number outside 1 to 4; a parameter that is not a number was already
        // reported above.
        Vantor::VantorFrameworkLog::Warning("MysteryPanel: no prop " + std::to_string(rewardType));
    }
    Engine::Ref<MysteryPanel> self(this);
    if (continueBtn) {
        continueBtn->AddListener([self] {
            if (MysteryPanel* panel = self.Get()) panel->OnContinue();
        });
    }
    PanelCommon::StartLightRotation(lightImg);
}

void MysteryPanel::OnContinue() {
    // A double tap while the panel fades out must not grant twice.
    if (granted_ || IsClosing()) return;
    // Set before the count changes, so any later call returns at the check above.
    granted_ = true;
    DataManager& data = DataManager::Instance();
    // Prop numbers outside 1 to 4 read 0 and write nothing.
    data.Prop(rewardType, PanelCommon::AddClamped(data.Prop(rewardType), 1));
    // The flight is only for show: without an icon the prop is still granted, just with no start
    // point to fly from.
    if (rewardType >= 1 && rewardType <= 4 && rewardIcon) {
        PropFly::Launch(rewardType, rewardIcon->GetTransform().Position());
    }
    Close();
}

void MysteryPanel::Close() {
    // The rotation loops endlessly and never completes by itself, so it has to be killed before
    // the panel goes.
    if (lightImg) Engine::Tweens::KillAll(*lightImg);
    UIPanelBehaviour::Close();
}
