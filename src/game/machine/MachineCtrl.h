#pragma once
// The claw at the top of the field: a line swinging from its pivot, sent out
// by a tap and reeled in with whatever it touched. A small state machine of
// MachineState_Normal, MachineState_Extend and MachineState_Shrink.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/machine/MachineStateBase.h"

class OreCtrl;

namespace Engine {
class BoxCollider;
}

class MachineCtrl : public Engine::Component {
public:
    static MachineCtrl* instance;

    // Parts, found by name when the component is created.
    Engine::Transform* lineRoot = nullptr;
    Engine::RectTransform* line = nullptr;
    Engine::Image* hook_left = nullptr;
    Engine::Image* hook_right = nullptr;
    Engine::Transform* oreHookRoot = nullptr;
    Engine::Transform* guideLine = nullptr;
    Engine::Image* leftHook = nullptr;
    Engine::Image* rightHook = nullptr;
    Engine::Image* centerHook = nullptr;
    Engine::Sequence swingSeq;

    MachineStateBase* CurState() const { return curState.get(); }
    std::shared_ptr<OreCtrl> GrabOre() const { return grabOre; }
    void GrabOre(std::shared_ptr<OreCtrl> ore) { grabOre = std::move(ore); }

    // Ends the current state (its OnDestory), then makes and starts a State.
    template <class State, class... Args>
    void SetState(Args&&... args) {
        EndCurrentState();
        BeginState(std::make_shared<State>(*this, std::forward<Args>(args)...));
    }

    // (Re)builds the swing: ±60° and back in 3.6 s, `times` cycles (-1: forever).
    void InitSequence(int times, std::function<void()> callback);
    void PauseSwingAnim();
    void PlayForwardSwingAnim();
    bool AnimIsPlaying() const;
    // true: the normal claw; false: the gold claw with the wider reach.
    void ChangeHook(bool flag);

    // The states' animation of the miner (the game canvas's skeletonGraphic),
    // on track 1, looping; nothing without a miner.
    void SetMinerAnimation(const char* name);
    // The claw's trigger box (on the parent of leftHook), or nullptr.
    Engine::BoxCollider* ClawCollider() const;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndCurrentState();
    void BeginState(std::shared_ptr<MachineStateBase> state);

    std::shared_ptr<MachineStateBase> curState;
    // States that ended while one of their own methods was running; dropped
    // at the next Update so no method runs on a destroyed state.
    std::vector<std::shared_ptr<MachineStateBase>> retired;
    std::shared_ptr<OreCtrl> grabOre;
    // The rope drawn from the pivot down to the claw; optional.
    Engine::RectTransform* rope = nullptr;
    float ropeTop = 0;
};
