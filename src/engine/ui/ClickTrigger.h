#pragma once
// Click listeners for an object that is not a button (a panel's mask, the
// play field): every click that reaches it, with the pointer's details.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class ClickTrigger : public Component, public IPointerClickHandler {
public:
    // Adds a click listener; the token removes it.
    int AddListener(std::function<void(const PointerEvent&)> listener) { return onClick_.Add(std::move(listener)); }
    // Removes one listener, or all of them.
    bool RemoveListener(int token) { return onClick_.Remove(token); }
    void RemoveAllListeners() { onClick_.Clear(); }

    void OnPointerClick(const PointerEvent& event) override { onClick_.Invoke(event); }

private:
    Listeners<const PointerEvent&> onClick_;
};

}  // namespace Engine
