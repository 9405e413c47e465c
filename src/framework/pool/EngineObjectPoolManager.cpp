/*
 * Registers entity pools under unique names in one shared list and finds them by walking it from
 * the front. Both creating calls end in the longer one, which refuses a taken name. Both calls
 * that destroy a single pool end in the named one, which unregisters the pool before clearing it.
 * The list and the callers share ownership, so a pool someone still holds outlives its
 * registration.
 */
#include "framework/pool/EngineObjectPoolManager.h"

#include <algorithm>

#include "framework/VantorFrameworkException.h"
#include "framework/pool/EngineObjectPool.h"

namespace Vantor {

EngineObjectPoolManager& EngineObjectPoolManager::Instance() {
    // Its destruction at exit only forgets the pools; clones go with their scenes.
    static EngineObjectPoolManager instance;
    return instance;
}

std::shared_ptr<IEngineObjectPool> EngineObjectPoolManager::CreatePool(const std::string& poolName,
                                                                       Engine::Entity& pref, int maxCacheSize) {
    return CreatePool(poolName, pref, nullptr, false, maxCacheSize);
}

std::shared_ptr<IEngineObjectPool> EngineObjectPoolManager::CreatePool(const std::string& poolName,
                                                                       Engine::Entity& pref,
                                                                       Engine::Entity* prefParent,
                                                                       bool instantiateInWorldSpace,
                                                                       int maxCacheSize) {
    if (GetPool(poolName)) {
        throw VantorFrameworkException("EngineObjectPool '" + poolName + "' already exists");
    }
    auto pool = std::make_shared<EngineObjectPool>(pref, prefParent, instantiateInWorldSpace, maxCacheSize);
    dic.emplace_back(poolName, pool);
    return pool;
}

std::shared_ptr<IEngineObjectPool> EngineObjectPoolManager::GetPool(const std::string& poolName) const {
    auto it = std::find_if(dic.begin(), dic.end(), [&](const Entry& e) { return e.first == poolName; });
    return it == dic.end() ? nullptr : it->second;
}

void EngineObjectPoolManager::DestroyPool(const std::string& poolName) {
    auto it = std::find_if(dic.begin(), dic.end(), [&](const Entry& e) { return e.first == poolName; });
    if (it == dic.end()) return;
    // Keeps the pool alive past the erase, which drops the registry's reference. Erasing before
    // Clear means a call back into the manager during Clear no longer finds this pool.
    std::shared_ptr<IEngineObjectPool> pool = it->second;
    dic.erase(it);
    pool->Clear();
}

void EngineObjectPoolManager::DestroyPool(const IEngineObjectPool* pool) {
    auto it = std::find_if(dic.begin(), dic.end(), [&](const Entry& e) { return e.second.get() == pool; });
    if (pool == nullptr || it == dic.end()) return;
    // Passes a copy of the name, since the named overload erases the entry that it->first lives
    // in.
    DestroyPool(std::string(it->first));
}

void EngineObjectPoolManager::DestroyAllPool() {
    // Take the registry first, so a Clear that reaches back into the manager sees it empty.
    std::vector<Entry> pools = std::move(dic);
    dic.clear();
    // A pool created from within a Clear lands in dic, not in the list being walked.
    for (auto& [name, pool] : pools) pool->Clear();
}

}  // namespace Vantor
