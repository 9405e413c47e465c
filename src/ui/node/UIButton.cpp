/*
 * Caches the button in Init; AddListener then forwards click handlers to it.
 */
#include "ui/node/UIButton.h"

namespace Vantor {

void UIButton::Init(const std::any& param) {
    UINode::Init(param);
    // Without a bound object srcButton_ is left as it was.
    if (Engine::Entity* e = gameObject()) srcButton_ = e->GetComponent<Engine::Button>();
}

int UIButton::AddListener(std::function<void()> action) {
    Engine::Button* button = srcButton();
    return button ? button->AddListener(std::move(action)) : 0;
}

}  // namespace Vantor
