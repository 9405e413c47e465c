#pragma once
// Object serialisation in three forms:
//  - plain JSON of a type's public fields: the type provides nlohmann to_json /
//    from_json (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE, or functions over
//    nlohmann::ordered_json, which keep the members in the order written);
//  - type-tagged JSON through the TypeTagged registry;
//  - binary: a 4-byte little-endian length, then the CBOR of the tagged JSON.
// Serialising an unregistered type raises VantorFrameworkException (a
// programming error). Reading never raises: bad or foreign input gives an
// empty result and an Error line on the framework log.

#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utility/TypeTagged.h"

namespace Vantor::Utility {

struct Serialization {
    // Compact plain JSON of `obj`.
    template <class T>
    static std::string Serialize_Json_ContentOnly(const T& obj);
    // A T from plain JSON, or nullopt (logged) when the text does not fit T.
    template <class T>
    static std::optional<T> Deserialize_Json_ContentOnly(std::string_view jsonStr);

    // Compact tagged JSON of `obj` ("$type" first in every object).
    template <class T>
    static std::string Serialize_Json(const T& obj);
    // An object of the type the text's tag names (std::any), or an empty any (logged).
    static std::any Deserialize_Json(std::string_view jsonStr);
    // A T from tagged JSON whose tag names exactly T, or nullopt (logged).
    template <class T>
    static std::optional<T> Deserialize_Json(std::string_view jsonStr);

    // The binary form of `obj`.
    template <class T>
    static std::vector<std::uint8_t> Serialize_Binary(const T& obj);
    // An object of the type the data's tag names, or an empty any (logged).
    static std::any Deserialize_Binary(std::span<const std::uint8_t> arr);
    // A T from binary data whose tag names exactly T, or nullopt (logged).
    template <class T>
    static std::optional<T> Deserialize_Binary(std::span<const std::uint8_t> arr);

private:
    // The JSON flavour a plain type supports: ordered when it can, else nlohmann::json.
    template <class T>
    using PlainWriteJson = std::conditional_t<std::is_constructible_v<nlohmann::ordered_json, const T&>,
                                              nlohmann::ordered_json, nlohmann::json>;
    template <class T>
    static constexpr bool kReadsOrdered = requires(const nlohmann::ordered_json& j) { j.template get<T>(); };
    template <class T>
    using PlainReadJson = std::conditional_t<kReadsOrdered<T>, nlohmann::ordered_json, nlohmann::json>;

    static std::string Dump(const TypeTagged::Json& json);
    static TypeTagged::Json Parse(std::string_view jsonStr);
    static std::vector<std::uint8_t> Frame(const TypeTagged::Json& json);
    static TypeTagged::Json Unframe(std::span<const std::uint8_t> arr);
    static void ReportReadFailure(std::string_view operation, const std::exception& error);
};

template <class T>
std::string Serialization::Serialize_Json_ContentOnly(const T& obj) {
    PlainWriteJson<T> json = obj;
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::optional<T> Serialization::Deserialize_Json_ContentOnly(std::string_view jsonStr) {
    try {
        return PlainReadJson<T>::parse(jsonStr).template get<T>();
    } catch (const std::exception& e) {
        ReportReadFailure("Deserialize_Json_ContentOnly", e);
        return std::nullopt;
    }
}

template <class T>
std::string Serialization::Serialize_Json(const T& obj) {
    return Dump(TypeTagged::ToJson(obj));
}

template <class T>
std::optional<T> Serialization::Deserialize_Json(std::string_view jsonStr) {
    try {
        return TypeTagged::FromJson<T>(Parse(jsonStr));
    } catch (const std::exception& e) {
        ReportReadFailure("Deserialize_Json", e);
        return std::nullopt;
    }
}

template <class T>
std::vector<std::uint8_t> Serialization::Serialize_Binary(const T& obj) {
    return Frame(TypeTagged::ToJson(obj));
}

template <class T>
std::optional<T> Serialization::Deserialize_Binary(std::span<const std::uint8_t> arr) {
    try {
        return TypeTagged::FromJson<T>(Unframe(arr));
    } catch (const std::exception& e) {
        ReportReadFailure("Deserialize_Binary", e);
        return std::nullopt;
    }
}

}  // namespace Vantor::Utility
