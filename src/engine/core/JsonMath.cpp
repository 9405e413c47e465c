/*
 * Turns vectors and colours into JSON values and back. The JSON library finds these to_json and
 * from_json overloads by argument type, so Fields reaches them through plain assignment and
 * get<T>(). A reader reports malformed input by throwing; Fields catches that, logs it and keeps
 * the old value. Colours pass through the hex helpers at the end.
 */
#include "engine/core/JsonMath.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Engine {
namespace {

// The fallback covers a missing element; one that is present but not a number makes get<float>()
// throw.
float Component(const nlohmann::json& j, size_t i, float fallback) {
    return i < j.size() ? j.at(i).get<float>() : fallback;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
void from_json(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() < 2) throw std::invalid_argument("expected [x, y]");
    v = {Component(j, 0, 0), Component(j, 1, 0)};
}
void to_json(nlohmann::json& j, const Vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
// Two elements are enough, so [3, 4] reads as (3, 4, 0); elements past the third are ignored.
void from_json(const nlohmann::json& j, Vec3& v) {
    if (!j.is_array() || j.size() < 2) throw std::invalid_argument("expected [x, y, z]");
    v = {Component(j, 0, 0), Component(j, 1, 0), Component(j, 2, 0)};
}

void to_json(nlohmann::json& j, const Color& c) { j = ToHexColor(c); }
void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        auto parsed = ParseHexColor(j.get<std::string>());
        if (!parsed) throw std::invalid_argument("expected a colour like #rrggbb");
        c = *parsed;
        return;
    }
    if (!j.is_array() || j.size() < 3) throw std::invalid_argument("expected a colour");
    c = {Component(j, 0, 1), Component(j, 1, 1), Component(j, 2, 1), Component(j, 3, 1)};
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    // Two digits make one channel: "#ff8000" gives 255, 128 and 0, stored as 1, about 0.502 and 0,
    // while alpha keeps its preset 1.
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string ToHexColor(const Color& c) {
    auto byte = [](float f) {
        // Clamping keeps each channel within two hex digits, so the longest form, nine characters
        // and the terminator, exactly fills buf.
        float clamped = f < 0 ? 0 : (f > 1 ? 1 : f);
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    char buf[10];
    if (byte(c.a) == 255) {
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    } else {
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    }
    return buf;
}

}  // namespace Engine
