#pragma once

#include "engine/ui/PointerEvents.h"

class MachineCtrl;

// One state of the claw machine. The base does nothing.
class MachineStateBase {
public:
    explicit MachineStateBase(MachineCtrl& c) : ctrl(&c) {}
    virtual ~MachineStateBase() = default;

    virtual void Init() {}
    virtual void OnDestory() {}
    virtual void OnPointerClick(const Engine::PointerEvent&) {}
    // The state's name (the state JSON, logs).
    virtual const char* Name() const = 0;

    MachineCtrl* ctrl;
};
