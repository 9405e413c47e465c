#pragma once

#include "engine/core/Routine.h"

namespace Vantor {

// A procedure that can be run as a routine (nothing in the game implements it).
class IProcedure {
public:
    virtual ~IProcedure() = default;
    virtual Engine::Routine Excute() = 0;
};

class IProcedureController {
public:
    virtual ~IProcedureController() = default;
    virtual Engine::RoutineHandle Excute(Engine::Routine routine) = 0;
};

// Runs a routine on the current scene's routine host.
class ProcedureController : public IProcedureController {
public:
    Engine::RoutineHandle Excute(Engine::Routine routine) override;
};

}  // namespace Vantor
