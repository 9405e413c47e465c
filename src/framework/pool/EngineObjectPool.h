#pragma once
// A pool of clones of one template entity. Kept clones are held by handle, so
// one destroyed behind the pool's back (by its scene, say) is simply dropped.
// Main thread only.

#include <vector>

#include "engine/core/EngineObject.h"
#include "framework/pool/IEngineObjectPool.h"

namespace Vantor {

class EngineObjectPool : public IEngineObjectPool {
public:
    // `pref` may be a detached template or a live entity. The pool keeps only a
    // handle to it: once it is gone, only kept clones can be handed out.
    EngineObjectPool(Engine::Entity& pref, int maxCacheSize);
    // The same with a default parent for new clones and a default for keeping
    // the template's world placement.
    EngineObjectPool(Engine::Entity& pref, Engine::Entity* prefParent, bool instantiateInWorldSpace, int maxCacheSize);

    Engine::Entity* Acquire() override;
    // nullptr (with an error line) once the template is gone and nothing is kept.
    Engine::Entity* Acquire(Engine::Entity* parent, bool instantiateInWorldSpace) override;
    // A null, destroyed or already kept entity is ignored.
    void Release(Engine::Entity* e) override;
    void Clear() override;

    // Number of kept clones that still exist.
    int CachedCount() const;

private:
    // Drops kept handles whose entity is gone or about to go.
    void PruneGone();

    Engine::Ref<Engine::Entity> pref;
    Engine::Ref<Engine::Entity> prefParent;
    bool instantiateInWorldSpace = false;
    int maxCacheSize = 0;
    std::vector<Engine::Ref<Engine::Entity>> _pool;  // last released at the back
};

}  // namespace Vantor
