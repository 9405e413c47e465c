#pragma once

#include <memory>
#include <vector>

#include "framework/pool/IObjectPool.h"

namespace Vantor {

// A stack of released plain objects, at most maxCacheSize deep. Main thread only.
template <PoolableObject T>
class ObjectPool : public IObjectPool<T> {
public:
    explicit ObjectPool(int maxCacheSize) : maxCacheSize(maxCacheSize) {}

    std::unique_ptr<T> Acquire() override {
        if (_pool.empty()) return std::make_unique<T>();
        std::unique_ptr<T> e = std::move(_pool.back());
        _pool.pop_back();
        return e;
    }

    void Release(std::unique_ptr<T> e) override {
        if (!e) return;
        if (static_cast<int>(_pool.size()) < maxCacheSize) {
            _pool.push_back(std::move(e));
        } else {
            e->Dispose();
        }
    }

    // Number of kept objects.
    int CachedCount() const { return static_cast<int>(_pool.size()); }

private:
    int maxCacheSize;
    std::vector<std::unique_ptr<T>> _pool;  // last released at the back
};

}  // namespace Vantor
