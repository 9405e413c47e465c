#pragma once
// A toggle with its own click rule: a click on a toggle that is already on
// goes to a separate handler (or switches it off when allowed). It takes the
// clicks of its object, so it must come before the engine Toggle on it (the
// event system hands a click to the first handler found); it logs an error
// when it finds itself after the Toggle.
#include <any>
#include <functional>
#include <string>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Toggle.h"
#include "framework/scene/BaseBehaviour.h"

namespace Vantor {

class VantorToggle;
using VantorToggleHandler = std::function<void(VantorToggle&)>;

class IVantorToggle {
public:
    virtual ~IVantorToggle() = default;
    virtual void Init(VantorToggleHandler eventHandle1, std::any inf, bool canSwitchOff) = 0;
    virtual void Init(VantorToggleHandler eventHandle1, VantorToggleHandler eventHandle2, std::any inf,
                      bool canSwitchOff) = 0;
    virtual void SetSelect(bool on) = 0;
    virtual bool GetCurSelect() const = 0;
    virtual const std::any& Inf() const = 0;
};

class VantorToggle : public BaseBehaviour, public IVantorToggle, public Engine::IPointerClickHandler {
public:
    // Child paths of the objects shown while off and while on (template values).
    std::string normalRootPath = "Normal";
    std::string selectRootPath = "Select";
    // Whether a click on an on toggle without a while-on handler switches it off.
    bool CanSwitchOff = false;
    VantorToggleHandler OnClickEvent;
    VantorToggleHandler OnClickWhileIsOnEvent;

    void Init(VantorToggleHandler eventHandle1, std::any inf, bool canSwitchOff) override;
    void Init(VantorToggleHandler eventHandle1, VantorToggleHandler eventHandle2, std::any inf,
              bool canSwitchOff) override;
    void SetSelect(bool on) override;
    bool GetCurSelect() const override;
    const std::any& Inf() const override { return inf_; }
    // The engine Toggle on this object (taken on first need, so it may be added after this).
    Engine::Toggle* toggle();

    void OnPointerClick(const Engine::PointerEvent& event) override;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    void OnCreate() override { toggle(); }
    void Start() override;
    // Shows the root of the new state.
    virtual void OnValueChange(bool flag);

private:
    Engine::Ref<Engine::Toggle> toggle_;
    int valueToken_ = 0;
    std::any inf_;
};

}  // namespace Vantor
