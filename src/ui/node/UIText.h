#pragma once
// A node over a styled text label that shows language texts by key.
#include <string>

#include "engine/ui/TextLabel.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIText : public UINode {
public:
    // The label on the bound object, looked up once in Init; nullptr when missing.
    Engine::StyledText* srcText() const { return srcText_.Get(); }
    void Init(const std::any& param) override;
    // Shows the language text of `key` (a missing key is logged, the text kept).
    void SetText(const std::string& key);
    // The label's current text.
    std::string GetText() const;

private:
    Engine::Ref<Engine::StyledText> srcText_;
};

}  // namespace Vantor
