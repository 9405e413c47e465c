/*
 * Runs a tab bar as a component, with its buttons, container and cursor held through references
 * that are checked at each use. Init finds the parts and, without a container, numbers the
 * buttons; with UseContainer the list stays empty until EnsureSize fills it. Clicks and outside
 * callers meet in SetSelect, which updates the flags and curSelect_, calls UpdataUI and raises
 * selectEvent last, so listeners see the new state. UpdataUI leaves the geometry to
 * SelectionLayout and keeps the resulting tweens in queTweens.
 */
#include "ui/container/SelectionBarMono.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "ui/container/SelectionLayout.h"

namespace Vantor {

Engine::Vec3 SelectionBarMono::Offset() const { return SelectionLayout::IconOffset(expandDir, selectOffpos); }

// Captures a Ref instead of a bare pointer, so a click that comes when the bar can no longer be
// reached does nothing.
std::function<void(int)> SelectionBarMono::SelectHandler() {
    Engine::Ref<SelectionBarMono> self(this);
    return [self](int index) {
        if (SelectionBarMono* bar = self.Get()) bar->SetSelect(index);
    };
}

// Gives nullptr both for a position outside the list and for a button whose reference no longer
// resolves, so callers need just one check.
SelectionBarTemplateMono* SelectionBarMono::Button(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= allBtns_.size()) return nullptr;
    return allBtns_[static_cast<size_t>(index)].Get();
}

Engine::RectTransform* SelectionBarMono::cursorTran() const {
    Engine::Entity* cursor = cursor_.Get();
    return cursor ? cursor->GetRect() : nullptr;
}

void SelectionBarMono::Init() {
    // Tweens and references from an earlier call go first, so that a second call does not list
    // buttons twice. curSelect_ is kept.
    CleanTweens();
    allBtns_.clear();
    btnContainer_ = nullptr;
    Engine::Entity& self = GetEntity();
    Engine::Entity* btns = self.FindChild("Btns");
    if (UseContainer && btns) {
        btnContainer_ = btns->GetComponent<UIContainerMono>();
        if (UIContainerMono* container = btnContainer_.Get()) container->Init();
    }
    if (Engine::RectTransform* rect = btns ? btns->GetRect() : nullptr) {
        const Engine::Vec2 size = rect->Size();
        // Measured on "Btns", not on the bar itself: a width of 600 puts the left edge, where the
        // first button starts, at -300.
        basePos_ = {-size.x / 2, size.y / 2};
    }
    cursor_ = self.FindChild("Cursor");
    if (Engine::Entity* cursor = cursor_.Get()) cursor->SetActive(needCursor);
    if (UseContainer || !btns) return;
    const Engine::Vec3 offset = Offset();
    int position = 0;
    for (SelectionBarTemplateMono* button : btns->GetComponentsInChildren<SelectionBarTemplateMono>(true)) {
        // Positions follow the order in which the components are returned, so a button's number
        // equals its place in allBtns_, which SetSelect relies on.
        button->Init(position++, offset, SelectHandler());
        allBtns_.emplace_back(button);
    }
}

void SelectionBarMono::EnsureSize(size_t count) {
    for (const auto& ref : allBtns_) {
        // Resetting must come before the Init below, because Init takes the icon's current
        // position as its rest position; a reused button with a lifted icon would otherwise keep
        // the lift as its rest.
        if (SelectionBarTemplateMono* button = ref.Get()) button->Reset();
    }
    allBtns_.clear();
    UIContainerMono* container = btnContainer_.Get();
    if (!container) return;
    const Engine::Vec3 offset = Offset();
    container->CreatSizeTemplate<SelectionBarTemplateMono>(count);
    for (size_t i = 0; i < container->Count(); ++i) {
        SelectionBarTemplateMono* button = container->GetItemByIndex<SelectionBarTemplateMono>(i);
        if (!button) continue;
        button->Init(static_cast<int>(i), offset, SelectHandler());
        allBtns_.emplace_back(button);
    }
}

void SelectionBarMono::SetSelect(int index) {
    // With position 0 selected, SetSelect(2) clears the flag on button 0, stores 2 and sets the
    // flag on button 2. An index without a button leaves none selected, yet selectEvent still
    // carries it.
    if (SelectionBarTemplateMono* current = Button(curSelect_)) current->InSelect(false);
    curSelect_ = index;
    if (SelectionBarTemplateMono* next = Button(index)) next->InSelect(true);
    UpdataUI();
    selectEvent.Invoke(index);
}

void SelectionBarMono::CleanTweens() {
    for (Engine::Tween& t : queTweens) t.Kill(false);
    queTweens.clear();
}

size_t SelectionBarMono::RunningTweens() const {
    // Finished tweens stay in the queue until the next CleanTweens, so the queue's size would
    // count too many.
    return static_cast<size_t>(
        std::count_if(queTweens.begin(), queTweens.end(), [](const Engine::Tween& t) { return t.IsActive(); }));
}

void SelectionBarMono::UpdataUI() {
    CleanTweens();
    SelectionLayout::Cursor cursor{};
    if (SelectionBarTemplateMono* current = Button(curSelect_)) {
        if (Engine::RectTransform* rect = current->ButtonRect()) {
            cursor = {rect->LocalPosition(), rect->SizeDelta()};
        }
    }
    const SelectionLayout::Motion motion{basePos_.x, baseSize.x, spacing, selectScale, minDiff, changeTime};
    for (size_t n = 0; n < allBtns_.size(); ++n) {
        const int i = static_cast<int>(n);
        SelectionBarTemplateMono* button = allBtns_[n].Get();
        if (!button) continue;
        button->PlaySelectAnim(i == curSelect_, selectScale, changeTime);
        // The icon reacts in every direction, but position and width are laid out just for a
        // horizontal bar.
        if (expandDir != EExpandDir::Horizontal) continue;
        Engine::RectTransform* rect = button->ButtonRect();
        if (!rect) continue;
        SelectionLayout::AnimateButton(*rect, i, curSelect_, motion, queTweens, cursor);
    }
    if (needCursor) {
        if (Engine::RectTransform* cursorRect = cursorTran()) {
            SelectionLayout::AnimateCursor(*cursorRect, cursor, changeTime, queTweens);
        }
    }
}

void SelectionBarMono::OnDestroy() {
    CleanTweens();
    BaseBehaviour::OnDestroy();
}

void SelectionBarMono::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("selectScale", selectScale);
    fields("selectOffpos", selectOffpos);
    // The direction travels as an int and is checked on reading before the cast. The test relies
    // on the enum running from 1 to 3 without gaps: 2 becomes Vertical, while 0 or 4 logs a
    // warning and keeps the current direction.
    int dir = static_cast<int>(expandDir);
    fields("expandDir", dir);
    if (fields.Reading()) {
        if (dir >= static_cast<int>(EExpandDir::Horizontal) && dir <= static_cast<int>(EExpandDir::Grid)) {
            expandDir = static_cast<EExpandDir>(dir);
        } else {
            Engine::Log::Warning("SelectionBarMono: expandDir " + std::to_string(dir) + " is not a direction; kept " +
                                 std::to_string(static_cast<int>(expandDir)));
        }
    }
    fields("changeTime", changeTime);
    fields("needCursor", needCursor);
    fields("spacing", spacing);
    fields("baseSize", baseSize);
    fields("UseContainer", UseContainer);
}

}  // namespace Vantor
