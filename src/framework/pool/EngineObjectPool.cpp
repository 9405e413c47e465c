/*
 * Hands out inactive clones again before instantiating new ones, the last released first. Release
 * deactivates a clone and keeps its handle until the limit is reached, after which clones are
 * destroyed instead. Both paths first prune handles whose entity has gone, so the kept list can be
 * used without further tests.
 */
#include "framework/pool/EngineObjectPool.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {
namespace {

// A marked entity counts as gone even while its handle still resolves.
bool IsGone(const Engine::Ref<Engine::Entity>& ref) {
    Engine::Entity* e = ref.Get();
    return e == nullptr || e->IsMarkedForDestroy();
}

}  // namespace

EngineObjectPool::EngineObjectPool(Engine::Entity& pref, int maxCacheSize)
    : EngineObjectPool(pref, nullptr, false, maxCacheSize) {}

EngineObjectPool::EngineObjectPool(Engine::Entity& pref, Engine::Entity* prefParent, bool instantiateInWorldSpace,
                                   int maxCacheSize)
    : pref(&pref), prefParent(prefParent), instantiateInWorldSpace(instantiateInWorldSpace), maxCacheSize(maxCacheSize) {}

Engine::Entity* EngineObjectPool::Acquire() { return Acquire(prefParent.Get(), instantiateInWorldSpace); }

Engine::Entity* EngineObjectPool::Acquire(Engine::Entity* parent, bool inWorldSpace) {
    PruneGone();
    if (!_pool.empty()) {
        // PruneGone has just run, so the handle resolves. A kept clone is returned as it is;
        // parent and inWorldSpace apply only to a new one.
        Engine::Entity* kept = _pool.back().Get();
        _pool.pop_back();
        kept->SetActive(true);
        return kept;
    }
    Engine::Entity* original = pref.Get();
    if (original == nullptr) {
        VantorFrameworkLog::Error("EngineObjectPool: the template entity no longer exists");
        return nullptr;
    }
    return Engine::Entity::Instantiate(*original, parent, inWorldSpace);
}

void EngineObjectPool::Release(Engine::Entity* e) {
    if (e == nullptr || e->IsMarkedForDestroy()) return;
    PruneGone();
    // A second release of the same clone would hand it out twice later.
    Engine::Ref<Engine::Entity> ref(e);
    if (std::find(_pool.begin(), _pool.end(), ref) != _pool.end()) return;
    // With a limit of 2 and two clones kept, a third is destroyed; a limit of 0 keeps none.
    if (static_cast<int>(_pool.size()) >= maxCacheSize) {
        Engine::Entity::Destroy(e);
        return;
    }
    e->SetActive(false);
    _pool.push_back(ref);
}

void EngineObjectPool::Clear() {
    for (const auto& ref : _pool) {
        if (!IsGone(ref)) Engine::Entity::Destroy(ref.Get());
    }
    _pool.clear();
}

int EngineObjectPool::CachedCount() const {
    // Counts past dead handles instead of pruning them, since this method is const.
    return static_cast<int>(std::count_if(_pool.begin(), _pool.end(), [](const auto& ref) { return !IsGone(ref); }));
}

void EngineObjectPool::PruneGone() { std::erase_if(_pool, IsGone); }

}  // namespace Vantor
