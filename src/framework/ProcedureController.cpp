/*
 * Passes a routine to the current scene's coroutine manager, or returns an empty handle when there
 * is none.
 */
#include "framework/ProcedureController.h"

#include "framework/GI.h"
#include "framework/scene/ICoroutineManager.h"

namespace Vantor {

Engine::RoutineHandle ProcedureController::Excute(Engine::Routine routine) {
    ICoroutineManager* mgr = GI::CoroutineMgr();
    return mgr ? mgr->StartCoroutine(std::move(routine)) : Engine::RoutineHandle{};
}

}  // namespace Vantor
