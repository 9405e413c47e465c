#pragma once
// A list of item nodes over objects cloned from the child "Template", with
// spare objects kept for reuse. The container never destroys item objects:
// released ones wait, inactive, under "HideRootObj" until taken again, and
// every reuse gets a fresh node (the released item's node is ended, so its
// timers and handlers do not act on the object's next use).
#include <memory>
#include <vector>

#include "ui/container/IUIContainer.h"
#include "ui/container/SpareItems.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIContainer : public UINode, public IUIContainer {
public:
    void Init(const std::any& param) override;

    size_t Count() const override { return cacheObjs_.size(); }
    void Clear() override;
    void ReleaseByIndex(size_t index) override;
    void JustReleaseItem(Engine::Entity* item) override { spares_.Park(item); }

    // A new item node of class T over a spare or a copy of `tmpl` (the
    // template child when nullptr); nullptr without a template to copy. The
    // node is not registered on its object.
    template <class T>
    std::shared_ptr<T> Acquire(Engine::Entity* tmpl = nullptr);
    template <class T>
    std::shared_ptr<T> AddOneTemplate(Engine::Entity* tmpl = nullptr) { return Acquire<T>(tmpl); }
    // Clear, then `count` new items.
    template <class T>
    void CreatSizeTemplate(size_t count, Engine::Entity* tmpl = nullptr);
    // Item `index` when it is a T, else nullptr.
    template <class T>
    std::shared_ptr<T> GetItemByIndex(size_t index) const;
    // Parks the item's object and takes it off the list.
    template <class T>
    void Release(const std::shared_ptr<T>& item);

    Engine::Entity* tran_template() const { return spares_.tran_template(); }
    Engine::Entity* tran_hideRoot() const { return spares_.tran_hideRoot(); }
    Engine::Entity* baseTemp() const { return spares_.baseTemp(); }
    const std::vector<std::shared_ptr<UINode>>& cacheObjs() const { return cacheObjs_; }
    size_t SpareCount() const { return spares_.objPool().size(); }

private:
    void ReleaseAt(size_t index);

    SpareItems spares_;
    std::vector<std::shared_ptr<UINode>> cacheObjs_;
};

template <class T>
std::shared_ptr<T> UIContainer::Acquire(Engine::Entity* tmpl) {
    static_assert(std::is_base_of_v<UINode, T>, "items are nodes");
    Engine::Entity* self = gameObject();
    if (!self) return nullptr;
    bool reused = false;
    Engine::Entity* object = spares_.Take(*self, tmpl, reused);
    if (!object) return nullptr;
    auto node = SceneObject::New<T>();
    node->transform(&object->GetTransform());
    node->Init(std::any{});
    if (reused) object->SetParent(self, false);
    cacheObjs_.push_back(node);
    return node;
}

template <class T>
void UIContainer::CreatSizeTemplate(size_t count, Engine::Entity* tmpl) {
    Clear();
    for (size_t i = 0; i < count; ++i) AddOneTemplate<T>(tmpl);
}

template <class T>
std::shared_ptr<T> UIContainer::GetItemByIndex(size_t index) const {
    return index < cacheObjs_.size() ? std::dynamic_pointer_cast<T>(cacheObjs_[index]) : nullptr;
}

template <class T>
void UIContainer::Release(const std::shared_ptr<T>& item) {
    for (size_t i = 0; i < cacheObjs_.size(); ++i) {
        if (cacheObjs_[i] == item) {
            ReleaseAt(i);
            return;
        }
    }
}

}  // namespace Vantor
