#pragma once
// Base of everything that lives in the object tree (entities and components),
// and Ref<T>, the handle code outside the tree keeps to them.
//
// Every engine object owns a slot in a table; a Ref stores the slot index and
// the slot's generation at the time it was made. When the object is deleted
// the slot's generation moves on, so every Ref to it reads as empty from then
// on instead of dangling. Objects are deleted at the end-of-frame flush (see
// Application::Step), so a Ref stays valid until then even after Destroy().
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
};

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ObjectId Id() const { return id_; }

    // The live object a handle names, or nullptr.
    static EngineObject* Resolve(ObjectId id);
    // Number of live engine objects (for leak checks in tests and benches).
    static size_t LiveCount();

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        EngineObject* o = EngineObject::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Empty() const { return Get() == nullptr; }
    void Reset() { id_ = {}; }
    ObjectId Id() const { return id_; }

    // Two handles are equal when they name the same live object, or both name
    // nothing alive (a destroyed object equals empty).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        const void* a = Get();
        const void* b = other.Get();
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return Empty(); }

private:
    ObjectId id_;
};

// A checked downcast of a handle: empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace Engine
