#pragma once
// The scene's player of steps. Each tick it starts the queued steps that are
// not running yet and destroys those that have completed, so a step that
// completes the moment it starts is destroyed in the same tick, and a killed
// one at the next tick. One exists per scene that makes one (UniformScene).

#include <memory>
#include <vector>

#include "framework/clown/IClown.h"
#include "framework/clown/IClownController.h"
#include "framework/scene/IUpdate.h"
#include "framework/scene/SceneObject.h"

namespace Vantor {

class ClownController : public SceneObject, public IClownController, public IUpdate {
public:
    // Make it with SceneObject::New<ClownController>().
    ClownController() = default;

    // The current scene's controller; empty outside a scene that made one.
    static std::shared_ptr<ClownController> Instance();
    // Installs the current scene's controller (nullptr: none).
    static void Instance(std::shared_ptr<ClownController> controller);

    bool IsEmpty() const override { return clownList.empty(); }
    // Throws NullReferenceError for an empty step and VantorFrameworkException
    // for one that does not implement IInnerClown.
    void Run(std::shared_ptr<IClown> clown) override;
    // Takes the first entry for `clown` off the list; used by a step's Destroy.
    void Remove(const IClown& clown);

    // Walks a snapshot of the list in order: starts what is not running, then
    // removes and destroys what has completed. If a step throws, the entries
    // not yet visited stay queued.
    void Update() override;

protected:
    // Lets go of the queued steps.
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<IClown>> clownList;
    // The tick's snapshot, kept to reuse its storage.
    std::vector<std::shared_ptr<IClown>> m_walk;
};

}  // namespace Vantor
