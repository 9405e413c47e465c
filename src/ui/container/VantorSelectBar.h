#pragma once
// A group of VantorToggles that share the bar's click handlers. The handlers
// are handed out once, when the bar is created: set them (or add the bar)
// before that, because later changes do not reach the toggles.
#include <string>
#include <vector>

#include "ui/container/VantorToggle.h"

namespace Vantor {

class IVantorSelectBar {
public:
    virtual ~IVantorSelectBar() = default;
    virtual void Init() = 0;
};

class VantorSelectBar : public BaseBehaviour, public IVantorSelectBar {
public:
    // Child paths of the toggles (template value); empty: every VantorToggle below, in tree order.
    std::vector<std::string> togglePaths;
    bool canSwitchOff = false;
    VantorToggleHandler OnClickWhileIsOnEvent;
    VantorToggleHandler OnClickEvent;

    void Init() override {}
    // The toggles in order (found when the bar was created).
    const std::vector<Engine::Ref<VantorToggle>>& toggles() const { return toggles_; }
    void SerializeFields(Engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Ref<VantorToggle>> toggles_;
};

}  // namespace Vantor
