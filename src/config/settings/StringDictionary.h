#pragma once
// A map from text keys to text values that keeps the order keys were first
// added in: the settings file lists its keys in that order, so a saved file
// reads the same from run to run. It holds a few dozen keys at most, so
// lookups are a plain scan.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor {

class StringDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value under key, or nullptr.
    const std::string* Find(std::string_view key) const;
    // Replaces the value of an existing key in place, or appends the key.
    void Set(std::string_view key, std::string value);
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    // The entries in insertion order.
    const std::vector<Entry>& Entries() const { return entries_; }

    // The type tag of the tagged-JSON form: {"$type": TypeName, "key": "value", ...}.
    static constexpr const char* TypeName = "Dictionary<String,String>";
    // Makes the type known to the tagged-JSON registry (idempotent).
    static void RegisterTaggedJson();

private:
    std::vector<Entry> entries_;
};

}  // namespace Vantor
