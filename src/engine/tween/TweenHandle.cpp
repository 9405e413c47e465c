#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

TweenManager* TweenHandle::Manager() const { return TweenManager::Live(manager_, serial_); }

bool TweenHandle::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Find(*this);
}

bool TweenHandle::IsPlaying() const {
    TweenManager* m = Manager();
    const TweenDetail::Record* r = m ? m->Find(*this) : nullptr;
    if (!r) return false;
    // A step plays when its sequence (and that one's, if nested) plays; a
    // live step always has a live sequence, which kills its steps when it ends.
    while (r->parent != TweenDetail::kNoParent) r = &m->Hot(r->parent);
    return r->playing;
}

void TweenHandle::Pause() {
    if (TweenManager* m = Manager(); m && m->Find(*this)) m->Pause(index_);
}

void TweenHandle::Play() {
    if (TweenManager* m = Manager(); m && m->Find(*this)) m->Play(index_);
}

void TweenHandle::PlayForward() { Play(); }

void TweenHandle::Kill(bool complete) {
    if (TweenManager* m = Manager(); m && m->Find(*this)) m->Kill(index_, complete);
}

float TweenHandle::Duration() const {
    TweenManager* m = Manager();
    const TweenDetail::Record* r = m ? m->Find(*this) : nullptr;
    return r ? static_cast<float>(r->duration) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    TweenManager* m = Manager();
    const TweenDetail::Record* r = m ? m->Find(*this) : nullptr;
    return r ? r->loopsDone : 0;
}

}  // namespace Engine
