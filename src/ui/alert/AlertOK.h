#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/manager/UIPanelBehaviour.h"

namespace Vantor {

// A confirmation dialog with one OK button or OK and Cancel. Its Result is
// "OK" or "Cancel"; the closed-callback runs after the closing animation.
class AlertOK : public UIPanelBehaviour {
public:
    // The results a button leaves.
    static constexpr const char* kOK = "OK";
    static constexpr const char* kCancel = "Cancel";

    // One-button layout with `message`.
    void ShowAlertOK(const std::string& message);
    // Two-button layout with `message`.
    void ShowAlertAndCancel(const std::string& message);
    // Shows or hides the title bar.
    void IsShowTitle(bool show);
    void SetTitleText(const std::string& text);
    // Both OK labels.
    void SetOKBtnTitle(const std::string& text);
    void SetCancelBtnTitle(const std::string& text);

    Engine::Entity* titleBG() const { return titleBG_.Get(); }
    Engine::TextLabel* titleText() const { return titleText_.Get(); }
    Engine::TextLabel* messageText() const { return messageText_.Get(); }
    Engine::TextLabel* okBtnText() const { return okBtnText_.Get(); }
    Engine::TextLabel* ok1BtnText() const { return ok1BtnText_.Get(); }
    Engine::TextLabel* cancelBtnText() const { return cancelBtnText_.Get(); }
    Engine::Button* okBtn() const { return okBtn_.Get(); }
    Engine::Button* okBtn1() const { return okBtn1_.Get(); }
    Engine::Button* cancelBtn() const { return cancelBtn_.Get(); }

protected:
    // Finds the parts, wires the buttons and puts the labels in the player's language.
    void OnCreate() override;

private:
    void Finish(const char* result);
    void SetMessage(const std::string& message);

    Engine::Ref<Engine::Entity> titleBG_;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> messageText_;
    Engine::Ref<Engine::TextLabel> okBtnText_;
    Engine::Ref<Engine::TextLabel> ok1BtnText_;
    Engine::Ref<Engine::TextLabel> cancelBtnText_;
    Engine::Ref<Engine::Button> okBtn_;
    Engine::Ref<Engine::Button> okBtn1_;
    Engine::Ref<Engine::Button> cancelBtn_;
};

}  // namespace Vantor
