#pragma once

namespace Engine {
class Entity;
}

namespace Vantor {

// Keeps released clones of one template entity for reuse.
class IEngineObjectPool {
public:
    virtual ~IEngineObjectPool() = default;
    // A clone under the pool's default parent, with its default world-space flag.
    virtual Engine::Entity* Acquire() = 0;
    // A kept clone (reactivated, placement untouched), or a new clone of the
    // template under `parent` when none is kept.
    virtual Engine::Entity* Acquire(Engine::Entity* parent, bool instantiateInWorldSpace) = 0;
    // Takes `e` back: deactivated and kept, or destroyed when the cache is full.
    virtual void Release(Engine::Entity* e) = 0;
    // Destroys every kept clone; clones handed out stay with their holders.
    virtual void Clear() = 0;
};

}  // namespace Vantor
