/*
 * Sets up the spare store and takes item components off the list, parking their objects for reuse.
 */
#include "ui/container/UIContainerMono.h"

#include "engine/core/Transform.h"

namespace Vantor {

void UIContainerMono::Init() {
    // Acquire calls this each time, so the flag limits the child lookup to the first call.
    if (initialized_) return;
    initialized_ = true;
    spares_.Init(GetEntity());
}

Engine::RectTransform* UIContainerMono::TransformRect() const {
    Engine::Entity* tmpl = spares_.baseTemp();
    return tmpl ? tmpl->GetRect() : nullptr;
}

void UIContainerMono::ReleaseAt(size_t index) {
    BaseBehaviour* item = cacheObjs_[index].Get();
    cacheObjs_.erase(cacheObjs_.begin() + static_cast<std::ptrdiff_t>(index));
    // An item destroyed elsewhere has no object to park, but its entry is erased all the same,
    // which lets Clear finish.
    if (item) JustReleaseItem(&item->GetEntity());
}

void UIContainerMono::Clear() {
    while (!cacheObjs_.empty()) ReleaseAt(0);
}

void UIContainerMono::ReleaseByIndex(size_t index) {
    if (index < cacheObjs_.size()) ReleaseAt(index);
}

void UIContainerMono::Release(BaseBehaviour* item) {
    for (size_t i = 0; i < cacheObjs_.size(); ++i) {
        if (cacheObjs_[i].Get() == item) {
            ReleaseAt(i);
            return;
        }
    }
}

}  // namespace Vantor
