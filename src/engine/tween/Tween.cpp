/*
 * Implements the chained setters of a tween handle. Each one resolves the handle to a live record
 * through Manager and Find, stores its value and returns the same handle; when either lookup fails
 * the value is dropped. Ease, loops and delay live in the record, callbacks in the Cold entry at
 * the same index.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = m ? m->Find(*this) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = m ? m->Find(*this) : nullptr) {
        // A step already placed in a sequence keeps the span reserved for it.
        if (r->parent == TweenDetail::kNoParent) {
            // SetLoops(-3) stores -1 and SetLoops(0) stores 1, so the record never holds a zero
            // count from here.
            r->loops = loops < 0 ? -1 : std::max(loops, 1);
            r->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = m ? m->Find(*this) : nullptr) {
        // Skipped for a placed step, like the loops above.
        if (r->parent == TweenDetail::kNoParent) r->delay = TweenDetail::Seconds(seconds);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (m && m->Find(*this)) m->Cold(index_).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (m && m->Find(*this)) m->Cold(index_).onStepComplete = std::move(callback);
    return *this;
}

}  // namespace Engine
