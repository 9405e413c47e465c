#pragma once
// A control that reports clicks. A click while not interactable (own switch
// or a CanvasGroup) is swallowed: it reaches neither the listeners nor any
// handler further up.

#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Adds a click listener; the token removes it.
    int AddListener(std::function<void()> listener) { return onClick_.Add(std::move(listener)); }
    // Removes one listener, or all of them; counts them.
    bool RemoveListener(int token) { return onClick_.Remove(token); }
    void RemoveAllListeners() { onClick_.Clear(); }
    size_t ListenerCount() const { return onClick_.Count(); }

    // Clicks it as a tap would (scripts, keyboard): only when interactable.
    // Returns whether the click went through.
    bool Click();

    void OnPointerClick(const PointerEvent& event) override;

private:
    Listeners<> onClick_;
};

}  // namespace Engine
