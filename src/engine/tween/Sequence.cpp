/*
 * Builds a timeline by editing the sequence's record through its handle. Tweens go through the
 * manager's Place, while intervals and callbacks are written here, straight into the record's
 * duration and the item list in Cold. The duration doubles as the cursor for appended callbacks,
 * so the order of calls shapes the timeline. Each call returns the same handle, whether or not it
 * changed anything.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

namespace {

// The sequence's record when it can still take steps.
TweenDetail::Record* Editable(TweenManager* manager, TweenDetail::Record* record) {
    return manager && record && !record->started ? record : nullptr;
}

}  // namespace

Sequence& Sequence::Append(const TweenHandle& step) {
    if (TweenManager* m = Manager()) m->Place(*this, step, TweenManager::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& step) {
    if (TweenManager* m = Manager()) m->Place(*this, step, TweenManager::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& step) {
    if (TweenManager* m = Manager()) m->Place(*this, step, TweenManager::Placement::Insert, TweenDetail::Seconds(time));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = Manager();
    // A pause adds no item. It only moves the end, so a callback appended next lands after it.
    if (TweenDetail::Record* r = Editable(m, m ? m->Find(*this) : nullptr)) r->duration += TweenDetail::Seconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = Editable(m, m ? m->Find(*this) : nullptr)) {
        // The item sits at the current end and leaves the duration alone, so two callbacks
        // appended in a row share one time.
        m->Cold(index_).items.push_back({r->duration, 0, 0, true, false, std::move(callback)});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = Editable(m, m ? m->Find(*this) : nullptr)) {
        const double at = TweenDetail::Seconds(time);
        m->Cold(index_).items.push_back({at, 0, 0, true, false, std::move(callback)});
        // A callback past the end stretches the sequence to reach it: at 3 with duration 2 gives
        // 3, while at 1 leaves 2.
        r->duration = std::max(r->duration, at);
    }
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = m ? m->Find(*this) : nullptr) {
        // Ignored once this sequence is a step of another one. Any negative count is stored as -1,
        // and 0 becomes 1.
        if (r->parent == TweenDetail::kNoParent) r->loops = loops < 0 ? -1 : std::max(loops, 1);
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    TweenManager* m = Manager();
    if (TweenDetail::Record* r = m ? m->Find(*this) : nullptr) {
        if (r->parent == TweenDetail::kNoParent) r->delay = TweenDetail::Seconds(seconds);
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    TweenManager* m = Manager();
    // Find must succeed first: index_ alone could name a slot that now belongs to another tween.
    if (m && m->Find(*this)) m->Cold(index_).onComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::OnStepComplete(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (m && m->Find(*this)) m->Cold(index_).onStepComplete = std::move(callback);
    return *this;
}

}  // namespace Engine
