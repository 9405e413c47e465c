#pragma once
// One argument of a composite format ("{0}", "{1:F2}", "{0,6}"), holding its
// value with its type so numbers can take format specifiers.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Vantor {

// Types that can describe themselves.
template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

class FormatArg {
public:
    using Value = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string>;

    FormatArg() = default;                      // an absent object: formats as ""
    FormatArg(bool v) : value_(v) {}
    FormatArg(char c) : value_(std::string(1, c)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* s) { if (s) value_ = std::string(s); }
    FormatArg(std::string s) : value_(std::move(s)) {}
    FormatArg(std::string_view s) : value_(std::string(s)) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) : value_(static_cast<int64_t>(v)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T v) : value_(static_cast<uint64_t>(v)) {}
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) : value_(static_cast<int64_t>(v)) {}
    template <HasToString T>
    FormatArg(const T& v) : value_(std::string(v.ToString())) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& Get() const { return value_; }
    // The text with an optional .NET-style format specifier ("F2", "D3", "N0", "X", "0.00").
    std::string ToText(std::string_view specifier = {}) const;

private:
    Value value_;
};

// Numbers as the platform writes them without a format: a float with up to 7
// significant digits, a double with up to 15, no trailing zeros ("0.8", "-1",
// "1E+20"); bools as "True" / "False".
std::string FloatToText(float v);
std::string DoubleToText(double v);
inline std::string BoolToText(bool b) { return b ? "True" : "False"; }

// Composite formatting: "{index[,alignment][:format]}" placeholders, "{{" and
// "}}" for braces. Throws FormatError on a malformed format or a missing argument.
std::string CompositeFormat(std::string_view format, const FormatArg* args, size_t count);

}  // namespace Vantor
