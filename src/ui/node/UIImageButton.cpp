/*
 * Adds the icon and caption lookups to UIButton's Init.
 */
#include "ui/node/UIImageButton.h"

namespace Vantor {

void UIImageButton::Init(const std::any& param) {
    UIButton::Init(param);
    Engine::Entity* e = gameObject();
    Engine::Entity* icon = e ? e->FindChild("Icon") : nullptr;
    Engine::Entity* text = e ? e->FindChild("Text") : nullptr;
    // A missing child, or a child without the component, gives nullptr with nothing logged.
    srcIcon_ = icon ? icon->GetComponent<Engine::Image>() : nullptr;
    srcText_ = text ? text->GetComponent<Engine::StyledText>() : nullptr;
}

}  // namespace Vantor
