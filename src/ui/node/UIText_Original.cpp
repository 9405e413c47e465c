/*
 * Caches the bound object's plain Engine::Text label in Init and routes language keys to it;
 * without one, SetText does nothing and GetText returns an empty string.
 */
#include "ui/node/UIText_Original.h"

#include "ui/node/LanguageText.h"

namespace Vantor {

void UIText_Original::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcText_ = e->GetComponent<Engine::Text>();
}

void UIText_Original::SetText(const std::string& key) {
    if (Engine::Text* label = srcText()) LanguageText::Apply(*label, key);
}

std::string UIText_Original::GetText() const {
    Engine::Text* label = srcText();
    return label ? label->GetText() : std::string();
}

}  // namespace Vantor
