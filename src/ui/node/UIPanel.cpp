/*
 * Init caches the backdrop image found on the node's bound object.
 */
#include "ui/node/UIPanel.h"

namespace Vantor {

void UIPanel::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcImage_ = e->GetComponent<Engine::Image>();
}

}  // namespace Vantor
