#pragma once
// One button of a SelectionBarMono (component flavour, placed on a
// template): its click reports its position to the bar, and its icon lifts
// and grows while selected. The rest position of the icon is taken when the
// bar gives the button its position; the click is wired when the button's
// first frame starts.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "framework/scene/BaseBehaviour.h"
#include "ui/container/SelectionIcon.h"

namespace Vantor {

class ISelectionBarTemplateMono {
public:
    virtual ~ISelectionBarTemplateMono() = default;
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

class SelectionBarTemplateMono : public BaseBehaviour, public ISelectionBarTemplateMono {
public:
    static constexpr float minDiff = SelectionIcon::minDiff;

    // Child path of the icon (template value).
    std::string iconPath = "Icon";

    void Init(int index, Engine::Vec3 selectOffPos, std::function<void(int)> handler) override;
    void PlaySelectAnim(bool flag, float selectScale, float time) override { twns.PlaySelectAnim(flag, selectScale, time); }
    // Kills the icon tweens and puts the icon back at rest; the click stays wired.
    void Reset() override { twns.Reset(); }
    int Index() const override { return index_; }
    bool InSelect() const override { return inSelect_; }
    void InSelect(bool value) override { inSelect_ = value; }
    void OnBtn() override;
    Engine::RectTransform* ButtonRect() const override;

    Engine::RectTransform* iconRect() const { return twns.iconRect(); }
    // The button on this object (nullptr when there is none).
    Engine::Button* btn_change() const;
    Engine::Vec3 basePos() const { return twns.basePos(); }
    Engine::Vec3 selectPos() const { return twns.selectPos(); }
    size_t RunningTweens() const { return twns.RunningTweens(); }

    void SerializeFields(Engine::Fields& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The icon's tweens and rest / selected positions.
    SelectionIcon twns;
    std::function<void(int)> selectEvent_;
    int index_ = 0;
    bool inSelect_ = false;
};

}  // namespace Vantor
