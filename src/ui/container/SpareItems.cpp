/*
 * Keeps inactive objects on a stack so that a caller can take one back instead of copying a
 * template each time. Init runs first, since Take falls back on the template and Park moves
 * objects under the hide root that it finds.
 */
#include "ui/container/SpareItems.h"

namespace Vantor {

void SpareItems::Init(Engine::Entity& container) {
    Engine::Entity* tmpl = container.FindChild(kTemplateName);
    if (tmpl) tmpl->SetActive(false);
    tran_template_ = tmpl;
    baseTemp_ = tmpl;
    Engine::Entity* hideRoot = container.FindChild(kHideRootName);
    if (!hideRoot) hideRoot = Engine::Entity::Create(kHideRootName, &container, container.GetRect() != nullptr);
    tran_hideRoot_ = hideRoot;
}

Engine::Entity* SpareItems::Take(Engine::Entity& container, Engine::Entity* tmpl, bool& reused) {
    // A spare destroyed by someone else while parked is skipped.
    while (!objPool_.empty()) {
        Engine::Entity* spare = objPool_.back().Get();
        objPool_.pop_back();
        // The entry is already popped, so a dead one is dropped for good and the loop moves on.
        if (!spare || spare->IsMarkedForDestroy()) continue;
        spare->SetActive(true);
        // A spare is still under the hide root here; this flag tells the caller to move it.
        reused = true;
        return spare;
    }
    reused = false;
    Engine::Entity* source = tmpl ? tmpl : baseTemp_.Get();
    if (!source) return nullptr;
    Engine::Entity* copy = Engine::Entity::Instantiate(*source, &container, false);
    copy->SetActive(true);
    return copy;
}

void SpareItems::Park(Engine::Entity* item) {
    if (!item) return;
    if (Engine::Entity* hideRoot = tran_hideRoot_.Get()) item->SetParent(hideRoot, false);
    item->SetActive(false);
    objPool_.push_back(item);
}

}  // namespace Vantor
