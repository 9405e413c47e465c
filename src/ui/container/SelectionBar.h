#pragma once
// A tab bar (node flavour): the buttons under "Btns" (or made on demand by a
// container there), the selected one wider with its icon lifted, and an
// optional "Cursor" that follows the selection. Every change animates over
// changeTime; the running animations are killed before new ones start.
#include <deque>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Listeners.h"
#include "ui/container/EExpandDir.h"
#include "ui/container/SelectionBarTemplate.h"
#include "ui/container/UIContainer.h"
#include "ui/node/TranUINode.h"
#include "ui/node/UINode.h"

namespace Vantor {

class ISelectionBar {
public:
    virtual ~ISelectionBar() = default;
    // Makes exactly `count` buttons through the "Btns" container.
    virtual void EnsureSize(size_t count) = 0;
    // Selects a position, animates, and raises selectEvent.
    virtual void SetSelect(int index) = 0;
    virtual void UpdataUI() = 0;
    virtual void CleanTweens() = 0;
};

class SelectionBar : public UINode, public ISelectionBar {
public:
    float selectScale = 1.2f;
    float selectOffpos = 10;
    EExpandDir expandDir = EExpandDir::Horizontal;
    float changeTime = 0.5f;
    float spacing = 0;
    Engine::Vec2 baseSize{1, 1};
    float minDiff = 0.01f;
    // Raised by SetSelect with the selected position.
    Engine::Listeners<int> selectEvent;

    bool needCursor() const { return needcursor; }
    void needCursor(bool value);

    void Init(const std::any& param) override;
    void EnsureSize(size_t count) override;
    void SetSelect(int index) override;
    void UpdataUI() override;
    void CleanTweens() override;

    int curSelect() const { return curSelect_; }
    Engine::Vec2 basePos() const { return basePos_; }
    const std::vector<std::shared_ptr<SelectionBarTemplate>>& allBtns() const { return allBtns_; }
    Engine::RectTransform* cursorTran() const { return cursor_ ? cursor_->rectTransform() : nullptr; }
    UIContainer* btnContainer() const { return btnContainer_.get(); }
    // Bar animations still running (the buttons' icon tweens not counted).
    size_t RunningTweens() const;

protected:
    void OnDestroy() override { CleanTweens(); }

private:
    Engine::Vec3 Offset() const;
    std::function<void(int)> SelectHandler();

    bool needcursor = false;
    int curSelect_ = 0;
    Engine::Vec2 basePos_{};
    std::shared_ptr<TranUINode> cursor_;
    std::shared_ptr<UIContainer> btnContainer_;
    std::vector<std::shared_ptr<SelectionBarTemplate>> allBtns_;
    std::deque<Engine::Tween> queTweens;
};

}  // namespace Vantor
