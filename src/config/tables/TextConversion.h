#pragma once
// The standard conversion of table text to a field's type, shared by the CSV
// field descriptions and the global data: whole numbers, floating-point
// numbers (a full stop as decimal mark), booleans ("True"/"False", any case),
// text (unchanged) and enumerations (a whole number or a member's name).
// White space around a number or a boolean is allowed; anything else that
// does not convert raises TextConversionError naming the text (escaped as
// for a log line) and the type.

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vantor {

// A text that does not convert to the wanted type.
class TextConversionError : public std::invalid_argument {
public:
    TextConversionError(std::string_view text, std::string_view typeName);
};

// One member of an enumeration, for reading it by name.
template <class E>
struct EnumMember {
    std::string name;
    E value;
};

class TextConversion {
public:
    // `text` as a T (integer, floating point, bool or std::string).
    template <class T>
    static T To(std::string_view text);

    // `text` as an enumeration: a whole number gives the value with that
    // number, otherwise the member whose name equals the text (exact case).
    template <class E>
    static E ToEnum(std::string_view text, const std::vector<EnumMember<E>>& members);

    // `text` without the white space around it.
    static std::string_view Trim(std::string_view text);

private:
    static bool ToBool(std::string_view text);
    template <class N>
    static bool ParseNumber(std::string_view text, N& out);
};

template <class N>
bool TextConversion::ParseNumber(std::string_view text, N& out) {
    std::string_view s = Trim(text);
    // from_chars takes a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<N>) {
        r = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    } else {
        r = std::from_chars(s.data(), s.data() + s.size(), out, 10);
    }
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

template <class T>
T TextConversion::To(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBool(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        T value{};
        if (!ParseNumber(text, value)) throw TextConversionError(text, "floating-point number");
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        T value{};
        if (!ParseNumber(text, value)) throw TextConversionError(text, "whole number");
        return value;
    } else {
        static_assert(sizeof(T) == 0, "no standard conversion for this type; describe it with a custom conversion");
    }
}

template <class E>
E TextConversion::ToEnum(std::string_view text, const std::vector<EnumMember<E>>& members) {
    static_assert(std::is_enum_v<E>);
    std::underlying_type_t<E> number{};
    if (ParseNumber(text, number)) return static_cast<E>(number);
    for (const EnumMember<E>& m : members) {
        if (m.name == text) return m.value;
    }
    throw TextConversionError(text, "enumeration member");
}

}  // namespace Vantor
