#include "config/language/FontDefine.h"

#include <exception>
#include <map>
#include <nlohmann/json.hpp>

#include "config/assets/AssetsManager.h"
#include "config/language/LanguageManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/media/Font.h"
#include "engine/media/FontFallback.h"

namespace Vantor {

namespace {

// A font shipped once under another name: Assets/Fonts/Aliases.json of the
// bundle names the font that holds its bytes ({"font": NAME} another bundle
// font, {"builtIn": FILE} a built-in one); nullptr when it names none.
std::shared_ptr<Engine::Font> ReadAlias(Engine::AssetBundle& bundle, const std::string& name) {
    std::optional<std::string> text = bundle.ReadText(std::string(FontDefine::kFontFolder) + FontDefine::kAliasFile);
    if (!text) return nullptr;
    const nlohmann::json aliases = nlohmann::json::parse(*text, nullptr, false);
    if (!aliases.is_object() || !aliases.contains(name) || !aliases[name].is_object()) return nullptr;
    const nlohmann::json& alias = aliases[name];
    std::shared_ptr<Engine::Font> holder;
    if (alias.contains("font") && alias["font"].is_string()) {
        // Only a font of its own file holds bytes: aliases do not chain.
        const std::string target = alias["font"].get<std::string>();
        if (!aliases.contains(target)) holder = FontDefine::BundleFont(target);
    } else if (alias.contains("builtIn") && alias["builtIn"].is_string()) {
        holder = Engine::Font::BuiltIn(alias["builtIn"].get<std::string>());
    }
    return holder ? std::make_shared<Engine::Font>(name, holder->SharedBytes()) : nullptr;
}

// The font `name` from the bundle, or none (logged).
std::shared_ptr<Engine::Font> ReadBundleFont(const std::string& name) {
    try {
        std::shared_ptr<Engine::AssetBundle> bundle = AssetsManager::Instance().LoadAssetBundle(FontDefine::kBundle);
        const std::string path = std::string(FontDefine::kFontFolder) + name + ".ttf";
        if (bundle) {
            if (std::optional<std::vector<uint8_t>> bytes = bundle->ReadBytes(path)) {
                return Engine::Font::FromBytes(name, std::move(*bytes));
            }
            if (std::shared_ptr<Engine::Font> font = ReadAlias(*bundle, name)) return font;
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

std::shared_ptr<Engine::Font> FontDefine::BundleFont(const std::string& name) {
    // Kept once loaded, so every label of a font reads one copy of its file;
    // a font that failed stays none, so the failure is logged once.
    static std::map<std::string, std::shared_ptr<Engine::Font>> fonts;
    auto it = fonts.find(name);
    if (it != fonts.end()) return it->second;
    std::shared_ptr<Engine::Font> font = ReadBundleFont(name);
    fonts.emplace(name, font);
    return font;
}

std::shared_ptr<Engine::Font> FontDefine::Loaded(const std::string& name) {
    std::shared_ptr<Engine::Font> font = BundleFont(name);
    return font ? font : Engine::Font::BuiltIn(kBuiltInName);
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
