#include "config/language/FontDefine.h"

#include <exception>
#include <map>

#include "config/assets/AssetsManager.h"
#include "config/language/LanguageManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/media/FontFallback.h"

namespace Vantor {

namespace {

// The font `name` from the bundle, or none (logged).
std::shared_ptr<Engine::Font> ReadBundleFont(const std::string& name) {
    try {
        std::shared_ptr<Engine::AssetBundle> bundle = AssetsManager::Instance().LoadAssetBundle(FontDefine::kBundle);
        const std::string path = std::string(FontDefine::kFontFolder) + name + ".ttf";
        if (bundle) {
            if (std::optional<std::vector<uint8_t>> bytes = bundle->ReadBytes(path)) {
                return Engine::Font::FromBytes(name, std::move(*bytes));
            }
        }
        Engine::Log::Error("font \"" + name + "\" not found in the bundle \"" + FontDefine::kBundle + "\"");
    } catch (const std::exception& e) {
        Engine::Log::Error("font \"" + name + "\" not loaded: the bundle \"" + FontDefine::kBundle +
                           "\" is not readable: " + e.what());
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> FontDefine::BundleFontName(const std::string& language) {
    if (language == "English") return EnglishName;
    if (language == "Japanese") return JapaneseName;
    if (language == "Russian") return RussianName;
    if (language == "Thai") return ThaiName;
    return std::nullopt;
}

std::shared_ptr<Engine::Font> FontDefine::Loaded(const std::string& name) {
    // Kept once loaded; a font that failed keeps its replacement, so the
    // failure is logged once.
    static std::map<std::string, std::shared_ptr<Engine::Font>> fonts;
    auto it = fonts.find(name);
    if (it != fonts.end()) return it->second;
    std::shared_ptr<Engine::Font> font = ReadBundleFont(name);
    if (!font) font = Engine::Font::BuiltIn(kBuiltInName);
    fonts.emplace(name, font);
    return font;
}

std::shared_ptr<Engine::Font> FontDefine::FontFor(const std::string& language) {
    if (std::optional<std::string> name = BundleFontName(language)) return Loaded(*name);
    return Engine::Font::BuiltIn(kBuiltInName);
}

void FontDefine::InstallFallbacks() {
    Engine::FontFallback::SetChain({
        [] { return Engine::Font::BuiltIn(Engine::Font::kBuiltInDefault); },
        [] { return Engine::Font::BuiltIn(Engine::Font::kBuiltInFallback); },
        [] { return Thai(); },
    });
}

std::shared_ptr<Engine::Font> FontDefine::CurrentFont() { return FontFor(LanguageManager::Instance().CurLanguage()); }

}  // namespace Vantor
