#pragma once
// A node over a toggle.
#include "engine/ui/Toggle.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIToggle : public UINode {
public:
    // The control on the bound object, looked up once in Init; nullptr when missing.
    Engine::Toggle* srcToggle() const { return srcToggle_.Get(); }
    void Init(const std::any& param) override;

private:
    Engine::Ref<Engine::Toggle> srcToggle_;
};

}  // namespace Vantor
