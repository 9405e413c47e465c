#pragma once

#include "framework/VantorFrameworkException.h"
#include "framework/clown/IClown.h"

namespace Vantor {

// The side of a step that only its controller and owning sequence use.
class IInnerClown {
public:
    virtual ~IInnerClown() = default;
    // Starts the step now.
    virtual void InnerRun() = 0;
    // Destroys the step (and, for a sequence, every step on it).
    virtual void Destroy() = 0;
};

// The inner side of a step; a step that lacks one cannot be played, so this
// throws VantorFrameworkException rather than failing later inside a tick.
inline IInnerClown& InnerClownOf(IClown& clown) {
    if (auto* inner = dynamic_cast<IInnerClown*>(&clown)) return *inner;
    throw VantorFrameworkException("The step does not implement IInnerClown.");
}

}  // namespace Vantor
