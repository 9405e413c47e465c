/*
 * Runs a tab bar whose buttons either stand ready under "Btns" or come from a container there.
 * Init gathers what exists, and EnsureSize rebuilds allBtns_ through the container. A click
 * reaches SetSelect through the handler from SelectHandler; SetSelect moves the selected flag,
 * lets UpdataUI start the animations and then tells the listeners. The bar's tweens stay in
 * queTweens so that the next update or the teardown can kill them.
 */
#include "ui/container/SelectionBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "ui/container/SelectionLayout.h"

namespace Vantor {

Engine::Vec3 SelectionBar::Offset() const { return SelectionLayout::IconOffset(expandDir, selectOffpos); }

// A button may hold the handler longer than the bar lives, hence the weak reference; IsDestroyed
// covers a bar that was torn down while something still owns it.
std::function<void(int)> SelectionBar::SelectHandler() {
    std::weak_ptr<SceneObject> weak = weak_from_this();
    return [this, weak](int index) {
        auto alive = weak.lock();
        if (alive && !alive->IsDestroyed()) SetSelect(index);
    };
}

void SelectionBar::needCursor(bool value) {
    needcursor = value;
    if (cursor_) cursor_->SetActive(value);
}

void SelectionBar::Init(const std::any& param) {
    UINode::Init(param);
    Engine::Entity* self = gameObject();
    if (!self) return;
    const Engine::Vec3 offset = Offset();
    Engine::Entity* btns = self->FindChild("Btns");
    // Several children are ready-made buttons; with one child or none, "Btns" is taken as a
    // container and EnsureSize makes the buttons.
    if (btns && btns->ChildCount() > 1) {
        for (size_t i = 0; i < btns->ChildCount(); ++i) {
            const std::string path = i == 0 ? "Btns/Template" : "Btns/Template (" + std::to_string(i) + ")";
            auto button = Get<SelectionBarTemplate>(path);
            if (!button) continue;
            button->Init(static_cast<int>(i), offset, SelectHandler());
            allBtns_.push_back(button);
        }
    } else if (btns) {
        btnContainer_ = Get<UIContainer>("Btns");
    }
    if (Engine::RectTransform* rect = rectTransform()) {
        const Engine::Vec2 size = rect->Size();
        // Left and top edges measured from the centre: a size of 400 by 100 gives {-200, 50}.
        basePos_ = {-size.x / 2, size.y / 2};
    }
    cursor_ = Get<TranUINode>("Cursor");
    if (cursor_) cursor_->SetActive(needcursor);
}

void SelectionBar::EnsureSize(size_t count) {
    for (const auto& button : allBtns_) button->Reset();
    allBtns_.clear();
    if (!btnContainer_) return;
    const Engine::Vec3 offset = Offset();
    btnContainer_->CreatSizeTemplate<SelectionBarTemplate>(count);
    for (size_t i = 0; i < btnContainer_->Count(); ++i) {
        auto button = btnContainer_->GetItemByIndex<SelectionBarTemplate>(i);
        button->Init(static_cast<int>(i), offset, SelectHandler());
        allBtns_.push_back(button);
    }
}

void SelectionBar::SetSelect(int index) {
    const auto valid = [this](int i) { return i >= 0 && static_cast<size_t>(i) < allBtns_.size(); };
    // The old flag is cleared before the new one is set, so selecting the current position again
    // leaves it selected. An index outside the list, such as -1, selects no button but is still
    // stored and reported.
    if (valid(curSelect_)) allBtns_[static_cast<size_t>(curSelect_)]->InSelect(false);
    curSelect_ = index;
    if (valid(index)) allBtns_[static_cast<size_t>(index)]->InSelect(true);
    UpdataUI();
    selectEvent.Invoke(index);
}

void SelectionBar::CleanTweens() {
    for (Engine::Tween& t : queTweens) t.Kill(false);
    queTweens.clear();
}

size_t SelectionBar::RunningTweens() const {
    return static_cast<size_t>(std::count_if(queTweens.begin(), queTweens.end(), [](const Engine::Tween& t) { return t.IsActive(); }));
}

void SelectionBar::UpdataUI() {
    CleanTweens();
    SelectionLayout::Cursor cursor{};
    if (curSelect_ >= 0 && static_cast<size_t>(curSelect_) < allBtns_.size()) {
        if (Engine::RectTransform* rect = allBtns_[static_cast<size_t>(curSelect_)]->ButtonRect()) {
            // This serves directions in which the buttons stay put. In a horizontal bar
            // AnimateButton replaces it with the place the selected button is moving to, which is
            // why the cursor is animated after the loop.
            cursor = {rect->LocalPosition(), rect->SizeDelta()};
        }
    }
    const SelectionLayout::Motion motion{basePos_.x, baseSize.x, spacing, selectScale, minDiff, changeTime};
    for (size_t n = 0; n < allBtns_.size(); ++n) {
        const int i = static_cast<int>(n);
        SelectionBarTemplate& button = *allBtns_[n];
        button.PlaySelectAnim(i == curSelect_, selectScale, changeTime);
        if (expandDir != EExpandDir::Horizontal) continue;
        Engine::RectTransform* rect = button.ButtonRect();
        if (!rect) continue;
        SelectionLayout::AnimateButton(*rect, i, curSelect_, motion, queTweens, cursor);
    }
    if (needcursor) {
        if (Engine::RectTransform* cursorRect = cursorTran()) {
            SelectionLayout::AnimateCursor(*cursorRect, cursor, changeTime, queTweens);
        }
    }
}

}  // namespace Vantor
