/*
 * Keeps the installed controller in one static slot and plays the queued steps. Run adds to the
 * list, Update starts and retires its entries, and a step's own Destroy comes back through Remove.
 */
#include "framework/clown/ClownController.h"

#include <algorithm>

#include "framework/clown/IInnerClown.h"

namespace Vantor {
namespace {
std::shared_ptr<ClownController>& InstanceSlot() {
    static std::shared_ptr<ClownController> instance;
    return instance;
}
}  // namespace

std::shared_ptr<ClownController> ClownController::Instance() { return InstanceSlot(); }

void ClownController::Instance(std::shared_ptr<ClownController> controller) { InstanceSlot() = std::move(controller); }

void ClownController::Run(std::shared_ptr<IClown> clown) {
    if (!clown) throw NullReferenceError();
    InnerClownOf(*clown);  // refuse a step that could never be started
    clownList.push_back(std::move(clown));
}

void ClownController::Remove(const IClown& clown) {
    auto it = std::find_if(clownList.begin(), clownList.end(), [&](const auto& entry) { return entry.get() == &clown; });
    if (it != clownList.end()) clownList.erase(it);
}

void ClownController::Update() {
    if (clownList.empty()) return;
    // Starting or destroying a step can change clownList, so the loop walks a copy; a step queued
    // during the walk waits for the next tick.
    m_walk.assign(clownList.begin(), clownList.end());
    // Releases the snapshot's references also when a step throws.
    struct ClearOnExit {
        std::vector<std::shared_ptr<IClown>>& walk;
        ~ClearOnExit() { walk.clear(); }
    } clearOnExit{m_walk};
    for (const auto& clown : m_walk) {
        if (!clown->IsRunning()) InnerClownOf(*clown).InnerRun();
        if (clown->IsCompleted()) {
            // Taken off first, so the step is not visited again even if its Destroy throws. The
            // Remove inside Destroy then finds nothing, unless the step was queued twice.
            Remove(*clown);
            InnerClownOf(*clown).Destroy();
        }
    }
}

void ClownController::OnDestroy() { clownList.clear(); }

}  // namespace Vantor
