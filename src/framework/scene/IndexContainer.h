#pragma once
// A slot array whose members keep their own slot index, so adding and
// removing are constant-time and a walk is a loop over an array.
//
// Rules: free slots sit on a stack with the lowest index on top, so a freed
// slot is the next one filled; a full container doubles (logged) and never
// shrinks. A walk reads the current array and length at each step, so a slot
// emptied before the walk reaches it is skipped. Members removed during a
// walk stay alive until the walk ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/VantorFrameworkLog.h"

namespace Vantor {

template <class T>
class IIndexContainer {
public:
    virtual ~IIndexContainer() = default;
    virtual void Add(std::shared_ptr<T> obj) = 0;
    virtual void Remove(T& obj) = 0;
};

template <class T>
class IndexContainer : public IIndexContainer<T> {
public:
    explicit IndexContainer(int32_t capacity) : m_curCapacity(capacity), m_array(static_cast<size_t>(capacity)) {
        m_stack.reserve(static_cast<size_t>(capacity));
        for (int32_t i = capacity - 1; i >= 0; --i) m_stack.push_back(i);
    }

    void Add(std::shared_ptr<T> obj) override {
        if (m_stack.empty()) Expand();
        int32_t index = m_stack.back();
        m_stack.pop_back();
        T& ref = *obj;
        m_array[static_cast<size_t>(index)] = std::move(obj);
        SetInnerIndex(ref, index);
        OnStored(index, &ref);
        ++m_count;
    }

    // Empties the member's slot. The member's stored index is left for the
    // caller to reset. A slot that does not hold this member is left alone.
    void Remove(T& obj) override {
        int32_t index = GetInnerIndex(obj);
        if (index < 0 || index >= m_curCapacity) return;
        auto& slot = m_array[static_cast<size_t>(index)];
        if (slot.get() != &obj) return;
        if (m_walking > 0) m_released.push_back(std::move(slot));
        slot.reset();
        OnStored(index, nullptr);
        m_stack.push_back(index);
        --m_count;
    }

    // Calls f(T&) on every occupied slot from index 0 upward.
    template <class F>
    void ForEach(F&& f) {
        WalkGuard guard(*this);
        for (size_t i = 0; i < m_array.size(); ++i) {
            if (T* obj = m_array[i].get()) f(*obj);
        }
    }

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return m_curCapacity; }
    // The member in a slot, or nullptr.
    T* At(int32_t index) const {
        return index >= 0 && index < m_curCapacity ? m_array[static_cast<size_t>(index)].get() : nullptr;
    }

protected:
    virtual void SetInnerIndex(T& obj, int32_t index) = 0;
    virtual int32_t GetInnerIndex(const T& obj) const = 0;
    // The class name used in the growth log line.
    virtual const char* ContainerName() const = 0;
    // Lets a subclass mirror slots (nullptr when a slot is emptied).
    virtual void OnStored(int32_t /*index*/, T* /*obj*/) {}
    virtual void OnExpanded(int32_t /*newCapacity*/) {}

    struct WalkGuard {
        IndexContainer& c;
        explicit WalkGuard(IndexContainer& container) : c(container) { ++c.m_walking; }
        ~WalkGuard() {
            if (--c.m_walking == 0) c.m_released.clear();
        }
    };

    int32_t m_curCapacity;
    std::vector<std::shared_ptr<T>> m_array;
    std::vector<int32_t> m_stack;
    int32_t m_count = 0;

private:
    void Expand() {
        const int32_t newCapacity = m_curCapacity > 0 ? m_curCapacity * 2 : 1;
        VantorFrameworkLog::Info("{0} Expand, Now Capacity : {1}", ContainerName(), newCapacity);
        m_array.resize(static_cast<size_t>(newCapacity));
        for (int32_t i = newCapacity - 1; i >= m_curCapacity; --i) m_stack.push_back(i);
        m_curCapacity = newCapacity;
        OnExpanded(newCapacity);
    }

    int m_walking = 0;
    std::vector<std::shared_ptr<T>> m_released;
};

}  // namespace Vantor
