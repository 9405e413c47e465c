#pragma once
// A list of callbacks with removal by token, used by every UI event
// (clicks, value changes, end of edit).
//
// Changes during Invoke: a callback added while the list is being called
// first runs on the next Invoke; one removed while it runs (itself or
// another) is not called again, even later in the same Invoke.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a callback; the token (never 0) removes it again.
    int Add(Callback callback) {
        if (!callback) return 0;
        int token = nextToken_++;
        entries_.push_back({token, std::move(callback)});
        return token;
    }
    // Removes one callback; false when the token names none.
    bool Remove(int token) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    // Removes every callback.
    void Clear() { entries_.clear(); }
    // Callbacks registered.
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Calls every callback in the order added.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.token)) continue;
            e.callback(args...);
        }
    }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    bool Contains(int token) const {
        return std::any_of(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
    }

    std::vector<Entry> entries_;
    int nextToken_ = 1;
};

}  // namespace Engine
