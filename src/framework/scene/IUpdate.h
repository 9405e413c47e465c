#pragma once

namespace Vantor {

// A logic object ticked once per frame step while registered with its scene.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Update() = 0;
};

}  // namespace Vantor
