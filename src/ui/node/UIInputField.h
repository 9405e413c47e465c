#pragma once
// A node over a styled text entry field.
#include "engine/ui/EntryField.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIInputField : public UINode {
public:
    // The control on the bound object, looked up once in Init; nullptr when missing.
    Engine::StyledInputField* srcField() const { return srcField_.Get(); }
    void Init(const std::any& param) override;

private:
    Engine::Ref<Engine::StyledInputField> srcField_;
};

}  // namespace Vantor
