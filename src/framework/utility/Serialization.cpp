#include "framework/utility/Serialization.h"

#include "engine/core/Log.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor::Utility {

std::string Serialization::Dump(const TypeTagged::Json& json) {
    // Invalid UTF-8 in a text becomes U+FFFD instead of failing the whole write.
    return json.dump(-1, ' ', false, TypeTagged::Json::error_handler_t::replace);
}

TypeTagged::Json Serialization::Parse(std::string_view jsonStr) { return TypeTagged::Json::parse(jsonStr); }

std::vector<std::uint8_t> Serialization::Frame(const TypeTagged::Json& json) {
    std::vector<std::uint8_t> body = TypeTagged::Json::to_cbor(json);
    const auto size = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> out;
    out.reserve(4 + body.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TypeTagged::Json Serialization::Unframe(std::span<const std::uint8_t> arr) {
    if (arr.size() < 4) throw VantorFrameworkException("Binary data is shorter than its length prefix");
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(arr[i]) << (8 * i);
    if (size != arr.size() - 4) throw VantorFrameworkException("Binary data does not match its length prefix");
    return TypeTagged::Json::from_cbor(arr.subspan(4));
}

std::any Serialization::Deserialize_Json(std::string_view jsonStr) {
    try {
        return TypeTagged::FromJsonAny(Parse(jsonStr));
    } catch (const std::exception& e) {
        ReportReadFailure("Deserialize_Json", e);
        return {};
    }
}

std::any Serialization::Deserialize_Binary(std::span<const std::uint8_t> arr) {
    try {
        return TypeTagged::FromJsonAny(Unframe(arr));
    } catch (const std::exception& e) {
        ReportReadFailure("Deserialize_Binary", e);
        return {};
    }
}

void Serialization::ReportReadFailure(std::string_view operation, const std::exception& error) {
    // The reader's message may quote the bytes it choked on.
    VantorFrameworkLog::Error("{0} failed: {1}", operation, Engine::Log::Escape(error.what()));
}

}  // namespace Vantor::Utility
