/*
 * Holds text pairs in the order their keys were first added, and registers how they are written to
 * and read from tagged JSON. Look-ups scan from the front, so their cost grows with the number of
 * keys.
 */
#include "config/settings/StringDictionary.h"

#include "framework/VantorFrameworkException.h"
#include "framework/utility/TypeTagged.h"

namespace Vantor {

// The pointer leads into entries_, so use or copy it before the map changes.
const std::string* StringDictionary::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

void StringDictionary::Set(std::string_view key, std::string value) {
    for (Entry& e : entries_) {
        if (e.first == key) {
            // Overwriting in place keeps keys unique and in position: setting a, b, then a again
            // leaves a first.
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

void StringDictionary::RegisterTaggedJson() {
    using Utility::TypeTagged;
    TypeTagged::Register<StringDictionary>(
        TypeName,
        [](const StringDictionary& d, TypeTagged::Json& object) {
            for (const Entry& e : d.entries_) object[e.first] = e.second;
        },
        [](const TypeTagged::Json& object, StringDictionary& d) {
            for (auto it = object.begin(); it != object.end(); ++it) {
                // The tag is metadata; stored as an entry, it would show up as a setting.
                if (it.key() == "$type") continue;
                // Only a map of texts is a settings map; anything else fails the read.
                if (!it.value().is_string()) {
                    throw VantorFrameworkException("Value of \"" + it.key() + "\" is not a text");
                }
                d.Set(it.key(), it.value().get<std::string>());
            }
        });
}

}  // namespace Vantor
