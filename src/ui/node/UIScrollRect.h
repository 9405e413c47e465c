#pragma once
// A node over a scroll view that keeps a list of item nodes under its
// content. The list owns the nodes, not their objects: Remove and Clear end
// the nodes and leave the objects to the caller.
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIScrollRect : public UINode {
public:
    Engine::ScrollView* srcRect() const { return srcRect_.Get(); }
    // The child "Content" (or the scroll view's own content when there is no such child).
    Engine::RectTransform* content() const;
    const std::vector<std::shared_ptr<UINode>>& srcList() const { return srcList_; }

    void Init(const std::any& param) override;
    // Moves the node's object under the content (keeping its local placement) and lists it.
    void Add(const std::shared_ptr<UINode>& node);
    // Takes the node off the list and destroys it as a scene object.
    void Remove(const std::shared_ptr<UINode>& node);
    // Destroys every listed node in order and empties the list.
    void Clear();

private:
    Engine::Ref<Engine::ScrollView> srcRect_;
    Engine::Ref<Engine::Entity> content_;
    std::vector<std::shared_ptr<UINode>> srcList_;
};

}  // namespace Vantor
