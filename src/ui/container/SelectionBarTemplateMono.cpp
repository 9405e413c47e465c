/*
 * Turns a click on a template button into a call of the bar's handler with the button's position,
 * and passes the icon work to SelectionIcon. Init may run again with a new position or handler
 * without wiring the click anew, because OnBtn reads both at the time of the click.
 */
#include "ui/container/SelectionBarTemplateMono.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"

namespace Vantor {

void SelectionBarTemplateMono::Init(int index, Engine::Vec3 selectOffPos, std::function<void(int)> handler) {
    index_ = index;
    selectEvent_ = std::move(handler);
    Engine::Entity* icon = GetEntity().FindChild(iconPath);
    twns.Bind(icon ? icon->GetRect() : nullptr);
    // Must follow Bind, which sets the selected position back to the rest position.
    twns.SetOffset(selectOffPos);
}

Engine::Button* SelectionBarTemplateMono::btn_change() const { return GetEntity().GetComponent<Engine::Button>(); }

Engine::RectTransform* SelectionBarTemplateMono::ButtonRect() const { return GetEntity().GetRect(); }

void SelectionBarTemplateMono::Start() {
    if (Engine::Button* button = btn_change()) {
        Engine::Ref<SelectionBarTemplateMono> self(this);
        button->AddListener([self] {
            if (SelectionBarTemplateMono* me = self.Get()) me->OnBtn();
        });
    }
}

void SelectionBarTemplateMono::OnBtn() {
    if (selectEvent_) selectEvent_(index_);
}

void SelectionBarTemplateMono::OnDestroy() {
    // Stops the icon's tweens before the base class tears down.
    twns.KillTweens();
    BaseBehaviour::OnDestroy();
}

void SelectionBarTemplateMono::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("icon", iconPath);
}

}  // namespace Vantor
