/*
 * Gives items back: the node leaves the list, its object is parked for reuse, and then the node is
 * ended.
 */
#include "ui/container/UIContainer.h"

namespace Vantor {

void UIContainer::Init(const std::any& param) {
    UINode::Init(param);
    if (Engine::Entity* self = gameObject()) spares_.Init(*self);
}

void UIContainer::ReleaseAt(size_t index) {
    // This copy keeps the node alive once erase drops the list's own pointer.
    std::shared_ptr<UINode> node = cacheObjs_[index];
    cacheObjs_.erase(cacheObjs_.begin() + static_cast<std::ptrdiff_t>(index));
    JustReleaseItem(node->gameObject());
    node->Destroy();
}

void UIContainer::Clear() {
    while (!cacheObjs_.empty()) ReleaseAt(0);
}

void UIContainer::ReleaseByIndex(size_t index) {
    if (index < cacheObjs_.size()) ReleaseAt(index);
}

}  // namespace Vantor
