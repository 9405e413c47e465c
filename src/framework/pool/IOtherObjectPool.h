#pragma once

#include <memory>

namespace Vantor {

// The second plain-object pool interface; same contract as IObjectPool.
template <class T>
class IOtherObjectPool {
public:
    virtual ~IOtherObjectPool() = default;
    // The most recently released object, or a new one.
    virtual std::unique_ptr<T> Acquire() = 0;
    // Keeps `e`, or disposes of it when the cache is full; nullptr is ignored.
    virtual void Release(std::unique_ptr<T> e) = 0;
};

}  // namespace Vantor
