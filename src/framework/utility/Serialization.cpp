#include "framework/utility/Serialization.h"

#include "engine/core/Log.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor::Utility {
namespace {

// Builds the JSON value of CBOR data, refusing data nested deeper than any
// tagged value is. nlohmann reads CBOR with one call per level of nesting, so
// a small file of nested arrays would otherwise overflow the stack.
class CborReader final : public TypeTagged::Json::json_sax_t {
public:
    using Json = TypeTagged::Json;
    static constexpr std::size_t kMaxDepth = 256;

    explicit CborReader(Json& root) : root_(root) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(Json(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
        throw VantorFrameworkException(error.what());
    }

private:
    // Puts `value` where the next value goes; the new value's address.
    Json* Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }
    // A parent gets no new member while a child is open, so the addresses
    // on the stack stay valid.
    bool Open(Json container) {
        if (open_.size() >= kMaxDepth) {
            throw VantorFrameworkException("Binary data nests deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::string key_;
};

}  // namespace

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
    TypeTagged::Json json;
    CborReader reader(json);
    const std::span<const std::uint8_t> body = arr.subspan(4);
    TypeTagged::Json::sax_parse(body.begin(), body.end(), &reader, nlohmann::json::input_format_t::cbor);
    return json;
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
