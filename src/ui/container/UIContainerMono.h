#pragma once
// The component flavour of UIContainer, for use directly on a template: the
// items are components of class T on the cloned objects. Init() must run
// before the first Acquire (a bar that uses it calls it).
#include <vector>

#include "framework/scene/BaseBehaviour.h"
#include "ui/container/IUIContainer.h"
#include "ui/container/SpareItems.h"

namespace Engine {
class RectTransform;
}

namespace Vantor {

class UIContainerMono : public BaseBehaviour, public IUIContainer {
public:
    // Finds the template and the hide root; a second call does nothing.
    void Init();
    // The template object's rectangle transform, or nullptr.
    Engine::RectTransform* TransformRect() const;

    size_t Count() const override { return cacheObjs_.size(); }
    void Clear() override;
    void ReleaseByIndex(size_t index) override;
    void JustReleaseItem(Engine::Entity* item) override { spares_.Park(item); }

    // The T of a spare or of a new copy of `tmpl` (the template child when
    // nullptr), moved under the container; nullptr without a template or
    // when the object carries no T (the object is parked again then).
    template <class T>
    T* Acquire(Engine::Entity* tmpl = nullptr);
    template <class T>
    T* AddOneTemplate(Engine::Entity* tmpl = nullptr) { return Acquire<T>(tmpl); }
    template <class T>
    void CreatSizeTemplate(size_t count, Engine::Entity* tmpl = nullptr) {
        Clear();
        for (size_t i = 0; i < count; ++i) AddOneTemplate<T>(tmpl);
    }
    // Item `index` when it is a T (and still alive), else nullptr.
    template <class T>
    T* GetItemByIndex(size_t index) const {
        return index < cacheObjs_.size() ? dynamic_cast<T*>(cacheObjs_[index].Get()) : nullptr;
    }
    // Parks the item's object and takes it off the list.
    void Release(BaseBehaviour* item);

    Engine::Entity* tran_template() const { return spares_.tran_template(); }
    Engine::Entity* tran_hideRoot() const { return spares_.tran_hideRoot(); }
    Engine::Entity* baseTemp() const { return spares_.baseTemp(); }
    const std::vector<Engine::Ref<BaseBehaviour>>& cacheObjs() const { return cacheObjs_; }
    size_t SpareCount() const { return spares_.objPool().size(); }

private:
    void ReleaseAt(size_t index);

    SpareItems spares_;
    bool initialized_ = false;
    std::vector<Engine::Ref<BaseBehaviour>> cacheObjs_;
};

template <class T>
T* UIContainerMono::Acquire(Engine::Entity* tmpl) {
    static_assert(std::is_base_of_v<BaseBehaviour, T>, "items are framework components");
    Init();
    bool reused = false;
    Engine::Entity* object = spares_.Take(GetEntity(), tmpl, reused);
    if (!object) return nullptr;
    T* item = object->GetComponent<T>();
    if (!item) {
        spares_.Park(object);
        return nullptr;
    }
    if (reused) object->SetParent(&GetEntity(), false);
    cacheObjs_.push_back(item);
    return item;
}

}  // namespace Vantor
