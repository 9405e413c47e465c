// Textures decoded from downloaded bytes: PNG and SVG become RGBA pixels in
// row order from the top; bytes that are no image give nullptr and a log line.

#include "engine/media/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/LogCapture.h"

using namespace Engine;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The index is widened to size_t before multiplying. In an image 3 wide, pixel (2, 1) starts at (1
// * 3 + 2) * 4 = 20, the last four of its 24 bytes. The range is not checked, so sizes must be
// known first.
Rgba PixelAt(const Texture& t, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4;
    return {t.Pixels()[i], t.Pixels()[i + 1], t.Pixels()[i + 2], t.Pixels()[i + 3]};
}

// A PNG of the given pixels (row by row), encoded by SDL_image in memory.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Rgba>& pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // SDL may pad its rows, so each one is found by the surface's pitch and not by width * 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y * width + x)];
            std::copy(p.begin(), p.end(), row + x * 4);
        }
    }
    // SDL_RWFromMem writes into this fixed buffer and cannot grow it, so the encoded image has to
    // fit in 4096 bytes. The tiny images of these tests do.
    std::vector<std::uint8_t> buffer(4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The final 0 leaves the stream open, because its position is still needed on the next line.
    EXPECT_EQ(IMG_SavePNG_RW(surface, rw, 0), 0) << IMG_GetError();
    // The write position is the encoded size; cutting the buffer there removes the unused zero
    // bytes after the image.
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return buffer;
}

TEST(Texture, DecodesPngAndSvgToRgbaRows) {
    // One half-transparent and one fully transparent colour are among the pixels, so lost alpha or
    // colours multiplied by it would show.
    const Rgba gold{0xF5, 0xB3, 0x01, 0xFF}, brown{0x5A, 0x3A, 0x1A, 0xFF}, sky{0x3F, 0xA9, 0xF5, 0x80}, clear{0, 0, 0, 0};
    const std::vector<std::uint8_t> png = EncodePng(3, 2, {gold, brown, sky, clear, gold, brown});
    std::shared_ptr<Texture> t = Texture::FromBytes(png, "ore.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name(), "ore.png");
    ASSERT_EQ(t->Width(), 3);
    ASSERT_EQ(t->Height(), 2);
    ASSERT_EQ(t->Pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(PixelAt(*t, 0, 0), gold);
    EXPECT_EQ(PixelAt(*t, 2, 0), sky);  // alpha kept
    EXPECT_EQ(PixelAt(*t, 0, 1), clear);
    EXPECT_EQ(PixelAt(*t, 2, 1), brown);

    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>"
        "<rect x='0' y='0' width='4' height='4' fill='#f5b301'/><rect x='4' y='0' width='4' height='4' fill='#3fa9f5'/></svg>";
    t = Texture::FromBytes(std::vector<std::uint8_t>(svg.begin(), svg.end()), "coin.svg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 8);
    EXPECT_EQ(t->Height(), 4);
    // The two rectangles meet at x = 4. Columns 1 and 6 avoid that edge, where the colours could
    // blend.
    EXPECT_EQ(PixelAt(*t, 1, 2), gold);
    EXPECT_EQ(PixelAt(*t, 6, 1), (Rgba{0x3F, 0xA9, 0xF5, 0xFF}));
}

TEST(Texture, BytesThatAreNoImageGiveNothing) {
    TestSupport::LogCapture log;
    const std::string html = "<html><body>502 Bad Gateway</body></html>";
    std::vector<std::uint8_t> truncatedPng = EncodePng(2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 4}));
    // The first half still begins like a PNG, so this case has to fail while decoding and not
    // because the format is unknown.
    truncatedPng.resize(truncatedPng.size() / 2);
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string logged;  // how the one error line starts
    };
    // Empty data has a message of its own. For the other two the text goes on with the decoder's
    // reason, so only the start is compared.
    const Case cases[] = {
        {{}, "texture: image 'banner' has no readable data"},
        {std::vector<std::uint8_t>(html.begin(), html.end()), "texture: cannot decode image 'banner': "},
        {truncatedPng, "texture: cannot decode image 'banner': "},
    };
    for (const Case& c : cases) {
        // One capture serves the whole test; clearing it makes the count of one error hold for
        // each case alone.
        log.Clear();
        EXPECT_EQ(Texture::FromBytes(c.bytes, "banner"), nullptr) << c.bytes.size();
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.bytes.size();
        // rfind with position 0 looks only at the start of the string, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind(c.logged, 0), 0u) << errors[0];
    }
}

}  // namespace
