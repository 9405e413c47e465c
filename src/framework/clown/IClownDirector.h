#pragma once

#include <memory>

#include "framework/clown/IClown.h"

namespace Vantor {

// Something that composes a step on demand (for callers that build their own
// timelines); the framework itself provides no implementation.
class IClownDirector {
public:
    virtual ~IClownDirector() = default;
    // The composed step, not yet running.
    virtual std::shared_ptr<IClown> Build() = 0;
};

}  // namespace Vantor
