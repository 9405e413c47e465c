#pragma once
// A tab bar (component flavour, placed on a template): the
// SelectionBarTemplateMono buttons below "Btns" (or made on demand by a
// UIContainerMono there, with UseContainer), the selected one wider with its
// icon lifted, and an optional "Cursor" that follows the selection. Every
// change animates over changeTime; the running animations are killed before
// new ones start. The owner calls Init() once the template is in place.
#include <deque>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Listeners.h"
#include "framework/scene/BaseBehaviour.h"
#include "ui/container/EExpandDir.h"
#include "ui/container/SelectionBarTemplateMono.h"
#include "ui/container/UIContainerMono.h"

namespace Vantor {

class ISelectionBarMono {
public:
    virtual ~ISelectionBarMono() = default;
    // Finds the buttons, the container and the cursor; a second call starts over.
    virtual void Init() = 0;
    // Makes exactly `count` buttons through the "Btns" container.
    virtual void EnsureSize(size_t count) = 0;
    // Selects a position, animates, and raises selectEvent.
    virtual void SetSelect(int index) = 0;
    virtual void UpdataUI() = 0;
    virtual void CleanTweens() = 0;
};

class SelectionBarMono : public BaseBehaviour, public ISelectionBarMono {
public:
    float selectScale = 1.2f;
    float selectOffpos = 10;
    EExpandDir expandDir = EExpandDir::Horizontal;
    float changeTime = 0.5f;
    bool needCursor = false;
    float spacing = 0;
    Engine::Vec2 baseSize{1, 1};
    bool UseContainer = false;
    float minDiff = 0.01f;
    // Raised by SetSelect with the selected position.
    Engine::Listeners<int> selectEvent;

    void Init() override;
    void EnsureSize(size_t count) override;
    void SetSelect(int index) override;
    void UpdataUI() override;
    void CleanTweens() override;

    int curSelect() const { return curSelect_; }
    Engine::Vec2 basePos() const { return basePos_; }
    const std::vector<Engine::Ref<SelectionBarTemplateMono>>& allBtns() const { return allBtns_; }
    Engine::RectTransform* cursorTran() const;
    UIContainerMono* btnContainer() const { return btnContainer_.Get(); }
    // Bar animations still running (the buttons' icon tweens not counted).
    size_t RunningTweens() const;

    void SerializeFields(Engine::Fields& fields) override;

protected:
    void OnDestroy() override;

private:
    Engine::Vec3 Offset() const;
    std::function<void(int)> SelectHandler();
    SelectionBarTemplateMono* Button(int index) const;

    int curSelect_ = 0;
    Engine::Vec2 basePos_{};
    Engine::Ref<Engine::Entity> cursor_;
    Engine::Ref<UIContainerMono> btnContainer_;
    std::vector<Engine::Ref<SelectionBarTemplateMono>> allBtns_;
    std::deque<Engine::Tween> queTweens;
};

}  // namespace Vantor
