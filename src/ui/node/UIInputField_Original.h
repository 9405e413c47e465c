#pragma once
// A node over a basic text entry field.
#include "engine/ui/EntryField.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIInputField_Original : public UINode {
public:
    // The control on the bound object, looked up once in Init; nullptr when missing.
    Engine::InputField* srcField() const { return srcField_.Get(); }
    void Init(const std::any& param) override;

private:
    Engine::Ref<Engine::InputField> srcField_;
};

}  // namespace Vantor
