/*
 * Keeps item nodes in a list and their objects under the scroll content. Init settles which object
 * is the content; Add, Remove and Clear then work on the list.
 */
#include "ui/node/UIScrollRect.h"

#include <algorithm>

namespace Vantor {

Engine::RectTransform* UIScrollRect::content() const {
    Engine::Entity* e = content_.Get();
    return e ? e->GetRect() : nullptr;
}

void UIScrollRect::Init(const std::any& param) {
    UINode::Init(param);
    Engine::Entity* e = gameObject();
    if (!e) return;
    srcRect_ = e->GetComponent<Engine::ScrollView>();
    Engine::Entity* found = e->FindChild("Content");
    if (!found && srcRect()) {
        if (Engine::RectTransform* c = srcRect()->Content()) found = &c->GetEntity();
    }
    // Null when neither lookup finds one; Add then lists a node without moving its object.
    content_ = found;
    srcList_.clear();
}

void UIScrollRect::Add(const std::shared_ptr<UINode>& node) {
    if (!node) return;
    Engine::Entity* item = node->gameObject();
    if (item && content_) item->SetParent(content_.Get(), false);
    // A node added twice is listed twice, and Remove erases only the first entry.
    srcList_.push_back(node);
}

void UIScrollRect::Remove(const std::shared_ptr<UINode>& node) {
    auto it = std::find(srcList_.begin(), srcList_.end(), node);
    if (it != srcList_.end()) srcList_.erase(it);
    // Runs even for a node that was not in the list.
    if (node) node->Destroy();
}

void UIScrollRect::Clear() {
    // Swap first: a node's destruction must not see a half-cleared list.
    std::vector<std::shared_ptr<UINode>> nodes;
    nodes.swap(srcList_);
    for (const auto& node : nodes) {
        if (node) node->Destroy();
    }
}

}  // namespace Vantor
