#include "framework/clown/CallbackClown.h"

namespace Vantor {

CallbackClown::CallbackClown(std::function<void()> callback) : _callback(std::move(callback)) {}

void CallbackClown::Excute() {
    // Called through a copy: the callback may destroy its own sequence, which
    // destroys this step and releases the stored one.
    if (auto callback = _callback) callback();
}

void CallbackClown::OnDestroy() { _callback = nullptr; }

}  // namespace Vantor
