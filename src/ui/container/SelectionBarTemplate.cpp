/*
 * Links one button object to its bar: a click goes through OnBtn to the bar's handler with the
 * button's position. Init(param) must run before the Init that takes a position, since the icon's
 * selected place is computed from the rest position bound there.
 */
#include "ui/container/SelectionBarTemplate.h"

namespace Vantor {

void SelectionBarTemplate::Init(const std::any& param) {
    UINode::Init(param);
    auto icon = Get<UIImage>("Icon");
    icon_.Bind(icon ? icon->rectTransform() : nullptr);
    Engine::Entity* self = gameObject();
    btn_change_ = self ? self->GetComponent<Engine::Button>() : nullptr;
    if (Engine::Button* button = btn_change()) {
        // The node may end before its object (a container reuses objects), so hold it weakly.
        std::weak_ptr<SceneObject> weak = weak_from_this();
        button->AddListener([this, weak] {
            auto alive = weak.lock();
            if (alive && !alive->IsDestroyed()) OnBtn();
        });
    }
}

void SelectionBarTemplate::Init(int index, Engine::Vec3 selectOffPos, std::function<void(int)> handler) {
    index_ = index;
    selectEvent_ = std::move(handler);
    icon_.SetOffset(selectOffPos);
}

void SelectionBarTemplate::Reset() {
    icon_.Reset();
    // Takes away the listener added by Init(param), so an object that is used again does not call
    // this node.
    if (Engine::Button* button = btn_change()) button->RemoveAllListeners();
}

void SelectionBarTemplate::OnBtn() {
    if (selectEvent_) selectEvent_(index_);
}

}  // namespace Vantor
