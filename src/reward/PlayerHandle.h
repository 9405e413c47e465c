#pragma once
// How a wrapper or the facade keeps the object that asked for an ad or a
// reward. Callbacks go to the last requester, which may be gone by then: a
// requester that is an engine object (a panel's component) is held through
// its Ref, so a destroyed one reads as empty instead of dangling. Any other
// requester (PPAdsCtrl, a test's player) must outlive its requests.

#include "engine/core/EngineObject.h"

namespace Brisa {

template <class I>
class PlayerHandle {
public:
    PlayerHandle() = default;
    PlayerHandle(std::nullptr_t) {}
    explicit PlayerHandle(I* player)
        : player_(player), owner_(dynamic_cast<Engine::EngineObject*>(player)), tracked_(owner_ != nullptr) {}

    // The player, or nullptr when none was set or it has been destroyed.
    I* Get() const {
        if (!player_) return nullptr;
        if (tracked_ && !owner_) return nullptr;
        return player_;
    }
    // A player was set and has been destroyed since.
    bool IsGone() const { return player_ && tracked_ && !owner_; }
    bool IsSet() const { return player_ != nullptr; }
    void Reset() { *this = PlayerHandle(); }

private:
    I* player_ = nullptr;
    Engine::Ref<Engine::EngineObject> owner_;
    bool tracked_ = false;
};

}  // namespace Brisa
