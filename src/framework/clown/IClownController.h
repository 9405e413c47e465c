#pragma once

#include <memory>

#include "framework/clown/IClown.h"

namespace Vantor {

// Plays the steps handed to it: starts them and destroys them once completed.
class IClownController {
public:
    virtual ~IClownController() = default;
    // True when no step is waiting or playing.
    virtual bool IsEmpty() const = 0;
    // Queues `clown`; it is started at the controller's next tick.
    virtual void Run(std::shared_ptr<IClown> clown) = 0;
};

}  // namespace Vantor
