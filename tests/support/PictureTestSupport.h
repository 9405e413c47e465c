#pragma once
// Pictures the game wrote (screenshots), decoded the way any image viewer
// would: a test looks at their size and at pixels, not only at the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "support/ContentTestSupport.h"

namespace TestSupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The PNG at `path`, decoded; nullptr (with a test failure) when it is missing or no image.
inline std::shared_ptr<Engine::Texture> DecodePicture(const std::filesystem::path& path) {
    std::shared_ptr<Engine::Texture> picture = Engine::Texture::FromBytes(ReadFile(path), path.filename().string());
    EXPECT_NE(picture, nullptr) << path << " is no picture";
    return picture;
}

// The colour of pixel (x, y), origin top-left.
inline Rgb PixelOf(const Engine::Texture& picture, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.Width()) + static_cast<size_t>(x)) * 4;
    return {picture.Pixels()[i], picture.Pixels()[i + 1], picture.Pixels()[i + 2]};
}

// Each channel within `tolerance` of the expected colour.
inline bool Near(Rgb seen, Rgb expected, int tolerance = 8) {
    return std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
           std::abs(seen.b - expected.b) <= tolerance;
}

inline std::string ToString(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace TestSupport
