#pragma once
// A list of handlers that can be added, removed by their token and called
// in order. Invoke calls a copy, so a handler may change the list.

#include <functional>
#include <utility>
#include <vector>

namespace Brisa {

template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        handlers_.emplace_back(++lastToken_, std::move(h));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [token, h] : copy) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace Brisa
