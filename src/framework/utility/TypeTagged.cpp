/*
 * Maps tag names to reader functions, so that JSON can be turned into an object whose type is
 * known only from its "$type". Registration fills the table, and FromJsonAny looks a tag up and
 * calls its reader, which goes back through FromJson for the concrete type. FromJson in turn uses
 * ExpectTag to check the tag before it reads members.
 */
#include "framework/utility/TypeTagged.h"

#include <unordered_map>

namespace Vantor::Utility {
namespace {

// The type tells a repeated registration from a name conflict; the reader wraps its result in
// std::any.
struct NameEntry {
    std::type_index type;
    std::any (*read)(const TypeTagged::Json&);
};

std::unordered_map<std::string, NameEntry>& Names() {
    static std::unordered_map<std::string, NameEntry> names;
    return names;
}

// Lists of primitives are readable at the top level too.
template <class T>
std::any ReadPrimitiveList(const TypeTagged::Json& json) {
    return std::any(TypeTagged::FromJson<std::vector<T>>(json));
}

template <class T>
void AddPrimitiveList(std::unordered_map<std::string, NameEntry>& names) {
    // Dereferencing is fine here because NameOf always has a name for a vector of primitives, such
    // as "List<Int32>".
    names.emplace(*TypeTagged::NameOf<std::vector<T>>(), NameEntry{typeid(std::vector<T>), &ReadPrimitiveList<T>});
}

// Table access goes through here, so the built-in lists hold their names before any registration.
// A class registered as "Int32" therefore fails on "List<Int32>", and Register then removes its
// first entry.
std::unordered_map<std::string, NameEntry>& NamesWithBuiltins() {
    static bool seeded = false;
    auto& names = Names();
    if (!seeded) {
        seeded = true;
        AddPrimitiveList<bool>(names);
        AddPrimitiveList<std::int32_t>(names);
        AddPrimitiveList<std::int64_t>(names);
        AddPrimitiveList<std::uint32_t>(names);
        AddPrimitiveList<std::uint64_t>(names);
        AddPrimitiveList<float>(names);
        AddPrimitiveList<double>(names);
        AddPrimitiveList<std::string>(names);
    }
    return names;
}

}  // namespace

void TypeTagged::RegisterName(const std::string& typeName, std::type_index type, AnyReader read) {
    auto& names = NamesWithBuiltins();
    auto it = names.find(typeName);
    // The same type may take its name again, which replaces the reader. A conflict throws before
    // the table changes.
    if (it != names.end() && it->second.type != type) {
        throw VantorFrameworkException("Type tag '" + typeName + "' is already registered for another type");
    }
    names.insert_or_assign(typeName, NameEntry{type, read});
}

void TypeTagged::UnregisterName(const std::string& typeName) { NamesWithBuiltins().erase(typeName); }

void TypeTagged::ExpectTag(const Json& json, const std::string& expected) {
    if (!json.is_object()) throw VantorFrameworkException("Expected a \"" + expected + "\" object");
    auto tag = json.find("$type");
    if (tag == json.end() || !tag->is_string()) throw VantorFrameworkException("Object has no \"$type\"");
    const std::string& actual = tag->get_ref<const std::string&>();
    if (actual != expected) {
        throw VantorFrameworkException("Unexpected \"$type\" '" + actual + "' where '" + expected + "' was expected");
    }
}

std::any TypeTagged::FromJsonAny(const Json& json) {
    // A bare 5 or [1,2] is refused; the list must come as {"$type":"List<Int32>","$values":[1,2]}.
    if (!json.is_object()) throw VantorFrameworkException("Expected a tagged object");
    auto tag = json.find("$type");
    if (tag == json.end() || !tag->is_string()) throw VantorFrameworkException("Object has no \"$type\"");
    const std::string& name = tag->get_ref<const std::string&>();
    auto& names = NamesWithBuiltins();
    auto it = names.find(name);
    if (it == names.end()) throw VantorFrameworkException("Unknown \"$type\" '" + name + "'");
    return it->second.read(json);
}

}  // namespace Vantor::Utility
