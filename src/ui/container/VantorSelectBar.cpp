/*
 * Collects the bar's toggles at creation and hands each one the shared handlers and its index.
 */
#include "ui/container/VantorSelectBar.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"

namespace Vantor {

void VantorSelectBar::OnCreate() {
    Engine::Entity& self = GetEntity();
    toggles_.clear();
    if (togglePaths.empty()) {
        for (VantorToggle* t : self.GetComponentsInChildren<VantorToggle>(true)) toggles_.push_back(t);
    } else {
        for (const std::string& path : togglePaths) {
            Engine::Entity* e = self.FindChild(path);
            // A path without a VantorToggle is skipped and later ones move up: if the second of
            // three is missing, the third gets index 1.
            if (VantorToggle* t = e ? e->GetComponent<VantorToggle>() : nullptr) toggles_.push_back(t);
        }
    }
    for (size_t i = 0; i < toggles_.size(); ++i) {
        // The index is stored as an int, so a handler reads it from Inf() as an int.
        toggles_[i]->Init(OnClickEvent, OnClickWhileIsOnEvent, std::any(static_cast<int>(i)), canSwitchOff);
    }
}

void VantorSelectBar::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("toggles", togglePaths);
    fields("canSwitchOff", canSwitchOff);
}

}  // namespace Vantor
