#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Vantor {

// A reusable selection: element filters that every kept element must pass,
// then collection filters that narrow the whole list in turn.
template <class T>
class GroupFilter {
public:
    using ElementFilter = std::function<bool(const T&)>;
    using CollectionFilter = std::function<std::vector<T>(std::vector<T>)>;

    // Adds a test every element must pass.
    GroupFilter& AddFilter(ElementFilter filter) {
        elementFilters_.push_back(std::move(filter));
        return *this;
    }
    // Adds a step over the whole list, run after the element filters in the order added.
    GroupFilter& AddColletionFilter(CollectionFilter filter) {
        collectionFilters_.push_back(std::move(filter));
        return *this;
    }
    // The elements of `list` that pass every element filter, then passed
    // through each collection filter in turn; an empty list stops the chain.
    std::vector<T> Get(const std::vector<T>& list) const {
        std::vector<T> kept;
        for (const T& item : list) {
            bool accepted = true;
            for (const auto& filter : elementFilters_) {
                if (!filter(item)) {
                    accepted = false;
                    break;
                }
            }
            if (accepted) kept.push_back(item);
        }
        for (const auto& filter : collectionFilters_) {
            if (kept.empty()) break;
            kept = filter(std::move(kept));
        }
        return kept;
    }

private:
    std::vector<ElementFilter> elementFilters_;
    std::vector<CollectionFilter> collectionFilters_;
};

}  // namespace Vantor
