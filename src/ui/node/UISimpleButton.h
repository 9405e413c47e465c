#pragma once
// A button with the styled caption of its child "Text" (none without that child).
#include "engine/ui/TextLabel.h"
#include "ui/node/UIButton.h"

namespace Vantor {

class UISimpleButton : public UIButton {
public:
    Engine::StyledText* srcText() const { return srcText_.Get(); }
    void Init(const std::any& param) override;

private:
    Engine::Ref<Engine::StyledText> srcText_;
};

}  // namespace Vantor
