#pragma once
// The spare-object side both container flavours share: the template child,
// the hide root the spares wait under, and the stack of spares (the last
// parked is the first reused).
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Entity.h"

namespace Vantor {

class SpareItems {
public:
    static constexpr const char* kTemplateName = "Template";
    static constexpr const char* kHideRootName = "HideRootObj";

    // Finds "Template" (deactivating it) and "HideRootObj" (making it when
    // missing) under `container`.
    void Init(Engine::Entity& container);
    // A spare made active again, or a fresh active copy of `tmpl` (the
    // template child when nullptr) placed under `container` by its local
    // values; nullptr without any template. `reused` tells which.
    Engine::Entity* Take(Engine::Entity& container, Engine::Entity* tmpl, bool& reused);
    // Moves `item` under the hide root, deactivates it and keeps it for reuse.
    void Park(Engine::Entity* item);

    Engine::Entity* tran_template() const { return tran_template_.Get(); }
    Engine::Entity* tran_hideRoot() const { return tran_hideRoot_.Get(); }
    Engine::Entity* baseTemp() const { return baseTemp_.Get(); }
    // Spares waiting, bottom first.
    const std::vector<Engine::Ref<Engine::Entity>>& objPool() const { return objPool_; }

private:
    Engine::Ref<Engine::Entity> tran_template_;
    Engine::Ref<Engine::Entity> tran_hideRoot_;
    Engine::Ref<Engine::Entity> baseTemp_;
    std::vector<Engine::Ref<Engine::Entity>> objPool_;
};

}  // namespace Vantor
