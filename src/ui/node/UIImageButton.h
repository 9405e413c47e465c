#pragma once
// A button with the image of its child "Icon" and the styled caption of its
// child "Text" (each none when the child is missing).
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/node/UIButton.h"

namespace Vantor {

class UIImageButton : public UIButton {
public:
    Engine::Image* srcIcon() const { return srcIcon_.Get(); }
    Engine::StyledText* srcText() const { return srcText_.Get(); }
    void Init(const std::any& param) override;

private:
    Engine::Ref<Engine::Image> srcIcon_;
    Engine::Ref<Engine::StyledText> srcText_;
};

}  // namespace Vantor
