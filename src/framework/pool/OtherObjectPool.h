#pragma once

#include <memory>
#include <vector>

#include "framework/pool/IObjectPool.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/IOtherObjectPool.h"

namespace Vantor {

// A stack of released plain objects, at most maxCacheSize deep; behaves as
// ObjectPool behind its own interface. Main thread only.
template <PoolableObject T>
class OtherObjectPool : public IOtherObjectPool<T> {
public:
    explicit OtherObjectPool(int maxCacheSize) : pool_(maxCacheSize) {}

    std::unique_ptr<T> Acquire() override { return pool_.Acquire(); }
    void Release(std::unique_ptr<T> e) override { pool_.Release(std::move(e)); }
    // Number of kept objects.
    int CachedCount() const { return pool_.CachedCount(); }

private:
    ObjectPool<T> pool_;  // the same stack rules
};

}  // namespace Vantor
