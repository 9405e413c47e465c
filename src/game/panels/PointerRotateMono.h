#pragma once
// The level-end panel's multiplier bar: five segments (2, 5, 10, 5, 2) that
// the pointer's animation sweeps; each segment entry shows that segment's
// payout, so the bar always shows what a rewarded video would pay now.

#include <array>
#include <string>

#include "engine/media/Animator.h"
#include "engine/ui/TextLabel.h"
#include "framework/scene/BaseBehaviour.h"

class PointerRotateMono : public Vantor::BaseBehaviour, public Engine::IAnimationEventReceiver {
public:
    // The animation event name the pointer's clip fires at each segment entry.
    static constexpr const char* kRefreshEvent = "RefreshTextHandler";

    // The payout of the segment under the pointer (multiple × baseMoney).
    Engine::TextLabel* multioleText = nullptr;
    // The multipliers of the five segments, left to right.
    std::array<int, 5> multipleArray{2, 5, 10, 5, 2};
    // The free payout of the level being ended.
    int baseMoney = 120;
    // The multiplier of the segment under the pointer.
    int multiple = 2;

    // The multiplier a rewarded video pays now.
    int GeCurrentMultiple() const { return multiple; }
    // The pointer entered segment `index` (taken modulo 5).
    void RefreshTextHandler(int index);
    // Routes the clip's "RefreshTextHandler" events.
    void OnAnimationEvent(const std::string& function, int intParameter) override;

protected:
    void OnCreate() override;
};
