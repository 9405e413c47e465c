#pragma once

#include <concepts>
#include <memory>

namespace Vantor {

// What plain pools can hold: made by a default constructor, released by Dispose().
template <class T>
concept PoolableObject = std::default_initializable<T> && requires(T& t) { t.Dispose(); };

// Keeps released plain objects for reuse. Objects travel by unique_ptr: the
// caller owns what it acquired until it hands it back.
template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // The most recently released object, or a new one.
    virtual std::unique_ptr<T> Acquire() = 0;
    // Keeps `e`, or disposes of it when the cache is full; nullptr is ignored.
    virtual void Release(std::unique_ptr<T> e) = 0;
};

}  // namespace Vantor
