#pragma once

#include <functional>

#include "framework/clown/Clown.h"

namespace Vantor {

// An instant step that calls a callback when it starts.
class CallbackClown : public Clown {
public:
    // Make it with SceneObject::New<CallbackClown>(callback); an empty
    // callback makes a step that does nothing.
    explicit CallbackClown(std::function<void()> callback);

protected:
    void Excute() override;
    // Drops the callback, which often captures the sequence that owns it.
    void OnDestroy() override;

private:
    std::function<void()> _callback;
};

}  // namespace Vantor
