#pragma once
// A node over a button; UISimpleButton and UIImageButton add its caption and icon.
#include <functional>

#include "engine/ui/Button.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIButton : public UINode {
public:
    // The button on the bound object, looked up once in Init; nullptr when missing.
    Engine::Button* srcButton() const { return srcButton_.Get(); }
    void Init(const std::any& param) override;
    // Adds a click handler; the token removes it from srcButton(). 0 without a button.
    int AddListener(std::function<void()> action);

private:
    Engine::Ref<Engine::Button> srcButton_;
};

}  // namespace Vantor
