#pragma once
// A font as loaded from a bundle or the built-in set: its name and the bytes
// of its TrueType/OpenType file. The renderer opens the bytes (SDL_ttf) when
// it first draws a label in this font, so loading one costs only the read.
//
// No single font file covers every script the game shows, so a glyph that a
// label's font lacks is drawn from the fallback chain (FontFallback); the
// built-in fallbacks come first: Latin, Greek and Cyrillic from "Arial.ttf",
// kana, kanji and Hangul from "Fallback.ttf".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font {
public:
    // A font from the bytes of a TrueType/OpenType file (or collection);
    // nullptr (logged, naming `name`) when the bytes are not one.
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<uint8_t> bytes);
    // One of the engine's built-in fonts, by file name ("Arial.ttf"), read from
    // the resource folder's "BuiltIn" folder and kept; nullptr (logged) when
    // there is no such font.
    static std::shared_ptr<Font> BuiltIn(const std::string& name);
    // The built-in fonts that supply missing glyphs, in the order to try them
    // (those that could not be read are left out).
    static std::vector<std::shared_ptr<Font>> BuiltInFallbacks();
    // Whether `bytes` start like a TrueType/OpenType file or collection.
    static bool LooksLikeFontFile(std::string_view bytes);

    Font(std::string name, std::vector<uint8_t> bytes);
    // A font under `name` reading bytes another font already holds (one
    // file shipped under two names is kept in memory once).
    Font(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes);

    // The name it was loaded under.
    const std::string& Name() const { return name_; }
    // The font file's bytes.
    const std::vector<uint8_t>& Bytes() const { return *bytes_; }
    // The same bytes, for readers that must keep them alive (an open font
    // handle reads them for as long as it is open).
    const std::shared_ptr<const std::vector<uint8_t>>& SharedBytes() const { return bytes_; }

    // The folder of the built-in fonts inside the resource folder.
    static constexpr const char* kBuiltInFolder = "BuiltIn";
    // The built-in fonts by file name.
    static constexpr const char* kBuiltInDefault = "Arial.ttf";
    static constexpr const char* kBuiltInFallback = "Fallback.ttf";

private:
    std::string name_;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

}  // namespace Engine
