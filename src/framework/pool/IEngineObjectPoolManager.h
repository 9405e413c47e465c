#pragma once

#include <memory>
#include <string>

#include "framework/pool/IEngineObjectPool.h"

namespace Vantor {

// The registry of entity pools by name.
class IEngineObjectPoolManager {
public:
    virtual ~IEngineObjectPoolManager() = default;
    // Creates and registers a pool; a name already in use raises
    // VantorFrameworkException and the registered pool stays.
    virtual std::shared_ptr<IEngineObjectPool> CreatePool(const std::string& poolName, Engine::Entity& pref,
                                                          int maxCacheSize) = 0;
    // The same with a default parent and world-space flag for new clones.
    virtual std::shared_ptr<IEngineObjectPool> CreatePool(const std::string& poolName, Engine::Entity& pref,
                                                          Engine::Entity* prefParent, bool instantiateInWorldSpace,
                                                          int maxCacheSize) = 0;
    // The pool registered under the name, or nullptr.
    virtual std::shared_ptr<IEngineObjectPool> GetPool(const std::string& poolName) const = 0;
    // Same as GetPool.
    std::shared_ptr<IEngineObjectPool> operator[](const std::string& poolName) const { return GetPool(poolName); }
    // Clears and unregisters the named pool; an unknown name is ignored.
    virtual void DestroyPool(const std::string& poolName) = 0;
    // Clears and unregisters this pool; one that is not registered is left alone.
    virtual void DestroyPool(const IEngineObjectPool* pool) = 0;
    // Clears every registered pool, then empties the registry.
    virtual void DestroyAllPool() = 0;
};

}  // namespace Vantor
