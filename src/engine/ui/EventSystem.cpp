/*
 * Turns queued pointer reports into presses, drags, clicks and selection changes on UI components.
 * ProcessInput takes the queue and feeds Down, Move and Up; while a press is held these raycast
 * the canvases afresh and call handlers found by climbing from the hit entity. Down records the
 * state of the press (pressHit_, the handler refs, pressedSelectable_), Move and Up read it, and
 * Up or CancelPress clears it. Handlers run in between and may change the scene, so stored refs
 * are checked again before each use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EntryField.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

// The nearest running component implementing I on `entity` or above it.
template <class I>
Component* FindHandler(Entity* entity) {
    // A null entity skips the loop, so a press on empty space finds no handler. On one entity the
    // first match in component order wins. The result is a Component, which callers can keep in a
    // Ref<Component> and cast to the interface when needed.
    for (Entity* e = entity; e; e = e->Parent()) {
        for (const auto& c : e->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

// Rechecks a stored handler at the moment of use: one that was disabled since the press gives
// nullptr, and the caller skips the call.
template <class I>
I* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

// The group's raycast targets in draw order. Nested canvases that sort on
// their own are other groups; a disabled canvas hides its subtree; a
// CanvasGroup that does not block raycasts lets taps through its subtree.
void CollectTargets(Entity& e, bool groupRoot, std::vector<Graphic*>& out) {
    if (!e.ActiveInHierarchy()) return;
    // The group's own canvas is exempt, since the test below would end the walk at once for a
    // canvas that starts a sorting group.
    if (!groupRoot) {
        if (Canvas* c = e.GetComponent<Canvas>()) {
            if (!c->Enabled() || c->StartsSortingGroup()) return;
        }
    }
    // Groups are checked before any graphic is added, so a CanvasGroup also covers graphics listed
    // ahead of it on the same entity.
    for (const auto& c : e.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->IsActiveAndEnabled()) {
            if (!group->BlocksRaycasts()) return;
        }
    }
    for (const auto& c : e.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->RaycastTarget() && g->IsActiveAndEnabled()) {
            out.push_back(g);
        }
    }
    // Parents go in before children and siblings in order, so the last element is the topmost.
    // Raycast relies on this.
    for (size_t i = 0; i < e.ChildCount(); ++i) CollectTargets(*e.Child(i), false, out);
}

// The serial tells which Application the system was made for, so Current() notices when another
// one has taken over.
struct Slot {
    std::shared_ptr<EventSystem> system;
    uint64_t serial = 0;
};

Slot& CurrentSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

EventSystem* EventSystem::Current() {
    Application* app = Application::TryCurrent();
    if (!app) return nullptr;
    Slot& slot = CurrentSlot();
    // A new Application gets a fresh system: queued reports, selection and poller of the former
    // one do not carry over.
    if (!slot.system || slot.serial != app->Serial()) {
        slot.system = std::make_shared<EventSystem>();
        slot.serial = app->Serial();
        // The stage holds its own reference: an older Application still
        // stepping keeps a live system even after a newer one replaced it here.
        app->SetStage(Application::Stage::Input, [system = slot.system] { system->ProcessInput(); });
    }
    return slot.system.get();
}

void EventSystem::PointerDown(Vec2 p) { queue_.push_back({Kind::Down, p}); }
void EventSystem::PointerMove(Vec2 p) { queue_.push_back({Kind::Move, p}); }
void EventSystem::PointerUp(Vec2 p) { queue_.push_back({Kind::Up, p}); }

// With equal positions Up makes no Move, so a tap cannot turn into a drag.
void EventSystem::Tap(Vec2 p) {
    PointerDown(p);
    PointerUp(p);
}

void EventSystem::ProcessInput() {
    if (poller_) poller_();
    // Reports made by handlers during delivery wait for the next frame.
    std::vector<Report> batch;
    // Swapping also keeps the loop on a local vector, which a handler pushing new reports cannot
    // invalidate.
    batch.swap(queue_);
    for (const Report& r : batch) {
        switch (r.kind) {
            case Kind::Down: Down(r.position); break;
            case Kind::Move: Move(r.position); break;
            case Kind::Up: Up(r.position); break;
        }
    }
}

EventSystem::Hit EventSystem::Raycast(Vec2 screenPixel) const {
    const std::vector<Canvas*> groups = Canvas::SortingGroups();
    std::vector<Graphic*> targets;
    // Groups and targets are both walked from the end, so the first hit is the topmost and ends
    // the search. Each canvas converts the pixel itself, so the world point is computed per group.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        Canvas* canvas = *it;
        const Vec3 world = canvas->ScreenToWorld(screenPixel);
        targets.clear();
        CollectTargets(canvas->GetEntity(), true, targets);
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            Graphic* g = *t;
            if (g->HitTest(world) && RectMask::PassesMasks(g->GetEntity(), world)) {
                return {&g->GetEntity(), g, canvas};
            }
        }
    }
    return {};
}

std::optional<Vec2> EventSystem::ScreenPointOf(const Entity& entity) {
    const RectTransform* rect = entity.GetRect();
    Canvas* canvas = Canvas::Of(entity);
    if (!rect || !canvas) return std::nullopt;
    // Local centre to world, then to pixels: the reverse of Raycast's path. Masks and covering
    // graphics are not considered, so a tap there may hit something else.
    const Vec3 centre = rect->TransformPoint(Vec3(rect->GetRect().Center(), 0));
    return canvas->WorldToScreen(centre);
}

Selectable* EventSystem::CurrentSelected() const { return selected_.Get(); }

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.Get();
    if (old == selectable) return;
    // Stored before either hook runs, so CurrentSelected() already gives the new control inside
    // them.
    selected_ = selectable;
    if (old) old->OnDeselected();
    // The old control's hook may have selected something else already.
    if (selectable && selected_.Get() == selectable) selectable->OnSelected();
}

bool EventSystem::IsPointerOverSelection() const {
    Selectable* selected = selected_.Get();
    if (!selected) return false;
    const Entity* target = &selected->GetEntity();
    for (const Entity* e = lastHit_.Get(); e; e = e->Parent()) {
        if (e == target) return true;
    }
    return false;
}

// Checked on every call, so a field that stops being interactable loses the keys while staying
// selected.
EntryField* EventSystem::FocusedField() const {
    auto* field = dynamic_cast<EntryField*>(selected_.Get());
    return field && field->IsInteractable() ? field : nullptr;
}

// Reads pointer_ as the previous position, so Move must call this before updating it: from (100,
// 50) to (104, 53) gives delta (4, 3). Down updates it first, which makes the delta of a press
// zero.
PointerEvent EventSystem::MakeEvent(Vec2 position, Entity* hit) const {
    PointerEvent ev;
    ev.position = position;
    ev.pressPosition = pressed_ ? pressPosition_ : position;
    ev.delta = position - pointer_;
    ev.hit = hit;
    ev.pressed = pressHit_.Get();
    return ev;
}

void EventSystem::Down(Vec2 position) {
    // The handler refs are about to be overwritten, so the old press must get its drag end and
    // release first.
    if (pressed_) CancelPress();
    const Hit hit = Raycast(position);
    lastHit_ = hit.entity;
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = position;
    pressHit_ = hit.entity;
    pointer_ = position;
    const PointerEvent ev = MakeEvent(position, hit.entity);

    // The search stops at the nearest running Selectable. If that one is not interactable the
    // selection is cleared, and none further up is tried.
    auto* selectable = static_cast<Selectable*>(FindHandler<Selectable>(hit.entity));
    if (selectable && selectable->IsInteractable()) {
        SetSelected(selectable);
        selectable->pressed_ = true;
        pressedSelectable_ = selectable;
    } else {
        SetSelected(nullptr);
    }
    // Fixed for the whole press: drags and the release go to these components even when the
    // pointer has moved over something else.
    clickHandler_ = FindHandler<IPointerClickHandler>(hit.entity);
    upHandler_ = FindHandler<IPointerUpHandler>(hit.entity);
    dragHandler_ = FindHandler<IDragHandler>(hit.entity);
    // Called last, when the press state is complete, in case the handler queries this system.
    if (Component* down = FindHandler<IPointerDownHandler>(hit.entity)) {
        dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(ev);
    }
}

void EventSystem::Move(Vec2 position) {
    if (!pressed_) {
        pointer_ = position;
        return;
    }
    const Hit hit = Raycast(position);
    lastHit_ = hit.entity;
    const PointerEvent ev = MakeEvent(position, hit.entity);
    pointer_ = position;
    if (!dragging_) {
        IDragHandler* drag = As<IDragHandler>(dragHandler_);
        // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10
        // away, but not at (106, 107). Without a running drag handler it stays a possible click
        // however far the pointer goes.
        if (!drag || (position - pressPosition_).Length() < dragThreshold_) return;
        dragging_ = true;
        // Stays false until the next press, so returning to the starting point does not click.
        eligibleForClick_ = false;
        drag->OnBeginDrag(ev);
    }
    // The move that begins a drag also delivers OnDrag. The handler is looked up again because
    // OnBeginDrag may have disabled it.
    if (IDragHandler* drag = As<IDragHandler>(dragHandler_)) drag->OnDrag(ev);
}

void EventSystem::Up(Vec2 position) {
    if (!pressed_) {
        pointer_ = position;
        return;
    }
    // A release at a new position counts as a move first, so a press at (0, 0) released at (30, 0)
    // with no report between still begins, moves and ends a drag.
    if (position != pointer_) Move(position);
    const Hit hit = Raycast(position);
    lastHit_ = hit.entity;
    const PointerEvent ev = MakeEvent(position, hit.entity);
    if (dragging_) {
        if (IDragHandler* drag = As<IDragHandler>(dragHandler_)) drag->OnEndDrag(ev);
    }
    if (IPointerUpHandler* up = As<IPointerUpHandler>(upHandler_)) up->OnPointerUp(ev);
    ReleasePressed();
    // Judged after the drag end and release handlers, so their changes count. The Get() test keeps
    // null from matching null when neither the press nor the release found a handler.
    const bool click = eligibleForClick_ && clickHandler_.Get() &&
                       FindHandler<IPointerClickHandler>(hit.entity) == clickHandler_.Get();
    IPointerClickHandler* handler = click ? As<IPointerClickHandler>(clickHandler_) : nullptr;
    // The state is cleared before OnPointerClick, so the click handler sees no press in progress;
    // the handler pointer was taken above, before its ref is reset.
    pressed_ = false;
    dragging_ = false;
    pressHit_.Reset();
    clickHandler_.Reset();
    upHandler_.Reset();
    dragHandler_.Reset();
    if (handler) handler->OnPointerClick(ev);
}

void EventSystem::CancelPress() {
    // No new raycast: the event repeats the last known position and hit, with a zero delta.
    const PointerEvent ev = MakeEvent(pointer_, lastHit_.Get());
    if (dragging_) {
        if (IDragHandler* drag = As<IDragHandler>(dragHandler_)) drag->OnEndDrag(ev);
    }
    if (IPointerUpHandler* up = As<IPointerUpHandler>(upHandler_)) up->OnPointerUp(ev);
    ReleasePressed();
    pressed_ = false;
    dragging_ = false;
    pressHit_.Reset();
    clickHandler_.Reset();
    upHandler_.Reset();
    dragHandler_.Reset();
}

// Undoes the mark Down put on the control. It does nothing when no control was pressed, so callers
// need not check.
void EventSystem::ReleasePressed() {
    if (Selectable* s = pressedSelectable_.Get()) s->pressed_ = false;
    pressedSelectable_.Reset();
}

}  // namespace Engine
