/*
 * Init caches the image component found on the node's bound object.
 */
#include "ui/node/UIImage.h"

namespace Vantor {

void UIImage::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* e = gameObject()) srcImage_ = e->GetComponent<Engine::Image>();
}

}  // namespace Vantor
