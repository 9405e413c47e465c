#pragma once
// Texts and sprite names by key in the current language (GI::Language).
// The current language is the device's when the game supports it, otherwise
// the first supported language.

#include <optional>
#include <string>

namespace Vantor {

class ILanguageManager {
public:
    virtual ~ILanguageManager() = default;
    // The language the texts are shown in (its English name).
    virtual std::string CurLanguage() const = 0;
    // The text of `_key`: none when the key is unknown or its type is empty;
    // raises VantorFrameworkException "非Text类型" for a row of another type.
    virtual std::optional<std::string> GetText(const std::string& _key) const = 0;
    // The sprite name of `_key`: as GetText, with "Sprite" and "非Sprite类型".
    virtual std::optional<std::string> GetSprite(const std::string& _key) const = 0;
    // Sends a LanguageChangedEvent now through the current scene.
    virtual void SendChangedEvent(const std::string& eLan, bool isInit) = 0;
};

class LanguageManager : public ILanguageManager {
public:
    // The one manager, made on first use.
    static LanguageManager& Instance();

    std::string CurLanguage() const override;
    std::optional<std::string> GetText(const std::string& _key) const override;
    std::optional<std::string> GetSprite(const std::string& _key) const override;
    void SendChangedEvent(const std::string& eLan, bool isInit) override;

    // The supported language for a device language: itself when supported,
    // otherwise the first supported one ("English" if there were none).
    static std::string ChooseLanguage(const std::string& deviceLanguage);

private:
    LanguageManager() = default;
    static std::optional<std::string> ContentOfType(const std::string& key, const char* type, const char* wrongTypeMessage);
};

}  // namespace Vantor
