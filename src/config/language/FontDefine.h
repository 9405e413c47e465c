#pragma once
// The label font of the current language. English, Russian, Japanese and Thai
// have their own fonts in the bundle "font" (loaded on first need and kept);
// every other language uses the built-in "Arial.ttf". A bundle font that
// cannot be loaded is logged once and replaced by the built-in font, so a
// label always gets a font. What a label's font lacks comes from the
// fallback chain: "Arial.ttf" (Latin, Greek, Cyrillic), "Fallback.ttf"
// (kana, kanji, Hangul), then the Thai font, so every language's text can
// show in any label (a Korean word in an English label, a Thai toast).

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Font;
}

namespace Vantor {

class FontDefine {
public:
    static constexpr const char* EnglishName = "FZHPJW";
    static constexpr const char* RussianName = "Kremlin Kommisar";
    static constexpr const char* JapaneseName = "SUNRIZE";
    static constexpr const char* ThaiName = "tahomo";
    // The bundle of the language fonts and where a font lives in it.
    static constexpr const char* kBundle = "font";
    static constexpr const char* kFontFolder = "Assets/Fonts/";
    // In the font folder: fonts shipped once under another name.
    static constexpr const char* kAliasFile = "Aliases.json";
    // The platform font of the other languages.
    static constexpr const char* kBuiltInName = "Arial.ttf";

    // The font for labels in the current language.
    static std::shared_ptr<Engine::Font> CurrentFont();
    // The font for labels in `language`.
    static std::shared_ptr<Engine::Font> FontFor(const std::string& language);
    // The bundle font name of `language`, or none when it uses the built-in font.
    static std::optional<std::string> BundleFontName(const std::string& language);

    // Makes the fallback chain the engine draws missing glyphs from (each
    // font is read when a text first needs it).
    static void InstallFallbacks();

    // The four bundle fonts.
    static std::shared_ptr<Engine::Font> English() { return Loaded(EnglishName); }
    static std::shared_ptr<Engine::Font> Russian() { return Loaded(RussianName); }
    static std::shared_ptr<Engine::Font> Japanese() { return Loaded(JapaneseName); }
    static std::shared_ptr<Engine::Font> Thai() { return Loaded(ThaiName); }

    // A font of the bundle by name (its own file or an alias of another
    // font), read once and kept; none (logged once) when there is none.
    static std::shared_ptr<Engine::Font> BundleFont(const std::string& name);

private:
    // The bundle font, or the built-in font in its place.
    static std::shared_ptr<Engine::Font> Loaded(const std::string& name);
};

}  // namespace Vantor
