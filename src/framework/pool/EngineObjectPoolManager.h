#pragma once
// The process-wide registry of entity pools. Every scene change empties it
// (the uniform scene calls DestroyAllPool when it goes), so pooled clones never
// outlive their scene. Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/pool/IEngineObjectPoolManager.h"

namespace Vantor {

class EngineObjectPoolManager : public IEngineObjectPoolManager {
public:
    // The single instance, created at first use.
    static EngineObjectPoolManager& Instance();

    std::shared_ptr<IEngineObjectPool> CreatePool(const std::string& poolName, Engine::Entity& pref,
                                                  int maxCacheSize) override;
    std::shared_ptr<IEngineObjectPool> CreatePool(const std::string& poolName, Engine::Entity& pref,
                                                  Engine::Entity* prefParent, bool instantiateInWorldSpace,
                                                  int maxCacheSize) override;
    std::shared_ptr<IEngineObjectPool> GetPool(const std::string& poolName) const override;
    void DestroyPool(const std::string& poolName) override;
    void DestroyPool(const IEngineObjectPool* pool) override;
    void DestroyAllPool() override;

private:
    EngineObjectPoolManager() = default;
    using Entry = std::pair<std::string, std::shared_ptr<IEngineObjectPool>>;

    // A handful of pools per scene: a list in creation order is all the map we need.
    std::vector<Entry> dic;
};

}  // namespace Vantor
