#pragma once
// JSON forms of the math types, as content writes them: vectors as arrays
// ([x, y] or [x, y, z]) and colours as "#rrggbb" or "#rrggbbaa" (an array of
// 0..1 floats is read too).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

// "#rrggbb" / "#rrggbbaa" (the '#' optional); nullopt when malformed.
std::optional<Color> ParseHexColor(std::string_view text);
std::string ToHexColor(const Color& c);

}  // namespace Engine
