#pragma once
// One button of a SelectionBar (node flavour): its click reports its
// position to the bar, and its child "Icon" lifts and grows while selected.
#include <functional>

#include "engine/ui/Button.h"
#include "ui/container/SelectionIcon.h"
#include "ui/node/UIImage.h"
#include "ui/node/UINode.h"

namespace Vantor {

class ISelectionBarTemplate {
public:
    virtual ~ISelectionBarTemplate() = default;
    // Position, the selected icon's offset, and what a click calls with the position.
    virtual void Init(int index, Engine::Vec3 selectOffPos, std::function<void(int)> handler) = 0;
    virtual void PlaySelectAnim(bool flag, float selectScale, float time) = 0;
    virtual void Reset() = 0;
    virtual int Index() const = 0;
    virtual bool InSelect() const = 0;
    virtual void InSelect(bool value) = 0;
    // Raises selectEvent(Index); a click calls it.
    virtual void OnBtn() = 0;
    virtual Engine::RectTransform* ButtonRect() const = 0;
};

class SelectionBarTemplate : public UINode, public ISelectionBarTemplate {
public:
    static constexpr float minDiff = SelectionIcon::minDiff;

    // Binds "Icon" and wires the button on this object to OnBtn.
    void Init(const std::any& param) override;
    void Init(int index, Engine::Vec3 selectOffPos, std::function<void(int)> handler) override;
    void PlaySelectAnim(bool flag, float selectScale, float time) override { icon_.PlaySelectAnim(flag, selectScale, time); }
    // Also drops every click handler of the button.
    void Reset() override;
    int Index() const override { return index_; }
    bool InSelect() const override { return inSelect_; }
    void InSelect(bool value) override { inSelect_ = value; }
    void OnBtn() override;
    Engine::RectTransform* ButtonRect() const override { return rectTransform(); }

    Engine::RectTransform* iconRect() const { return icon_.iconRect(); }
    Engine::Button* btn_change() const { return btn_change_.Get(); }
    Engine::Vec3 basePos() const { return icon_.basePos(); }
    Engine::Vec3 selectPos() const { return icon_.selectPos(); }
    size_t RunningTweens() const { return icon_.RunningTweens(); }

protected:
    void OnDestroy() override { icon_.KillTweens(); }

private:
    SelectionIcon icon_;
    Engine::Ref<Engine::Button> btn_change_;
    std::function<void(int)> selectEvent_;
    int index_ = 0;
    bool inSelect_ = false;
};

}  // namespace Vantor
