#pragma once
// Enumerations in templates are written by name ("radial360", "email"), so
// content stays readable. Each enum lists its names once and defines
// to_json / from_json with these helpers. Reading ignores case ("Radial360"
// reads too); an unknown name throws, which Fields logs as an ignored value.

#include <cctype>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

// The name of `value` in `names` ("" when missing from the table).
template <class E>
const char* EnumToName(E value, std::span<const EnumName<E>> names) {
    for (const auto& n : names) {
        if (n.value == value) return n.name;
    }
    return "";
}

template <class E>
void EnumToJson(nlohmann::json& j, E value, std::span<const EnumName<E>> names) {
    j = EnumToName(value, names);
}

inline bool EnumNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

template <class E>
void EnumFromJson(const nlohmann::json& j, E& value, std::span<const EnumName<E>> names) {
    if (!j.is_string()) throw std::invalid_argument("expected a name");
    const std::string& text = j.get_ref<const std::string&>();
    for (const auto& n : names) {
        if (EnumNameEquals(text, n.name)) {
            value = n.value;
            return;
        }
    }
    throw std::invalid_argument("unknown value '" + text + "'");
}

}  // namespace Engine
