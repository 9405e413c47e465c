/*
 * Caches the bound object's styled label in Init and routes language keys to it; without a label,
 * SetText does nothing and GetText returns an empty string.
 */
#include "ui/node/UIText.h"

#include "ui/node/LanguageText.h"

namespace Vantor {

void UIText::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcText_ = e->GetComponent<Engine::StyledText>();
}

void UIText::SetText(const std::string& key) {
    if (Engine::StyledText* label = srcText()) LanguageText::Apply(*label, key);
}

std::string UIText::GetText() const {
    Engine::StyledText* label = srcText();
    return label ? label->GetText() : std::string();
}

}  // namespace Vantor
