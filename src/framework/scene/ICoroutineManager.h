#pragma once

#include "engine/core/Routine.h"

namespace Vantor {

// Starts and stops routines on a routine host.
class ICoroutineManager {
public:
    virtual ~ICoroutineManager() = default;
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
    virtual void StopCoroutine(const Engine::Routine& routine) = 0;
    virtual void StopCoroutine(Engine::RoutineHandle handle) = 0;
    virtual void StopAllCoroutines() = 0;
};

}  // namespace Vantor
