#pragma once
// The languages the game is translated into. A language is named by its
// English name, as the device reports it ("English", "Finnish", ...); the
// language table has one column per language, titled with that name.

#include <string>
#include <vector>

namespace Vantor {

class Language {
public:
    // The one list, made on first use.
    static Language& Instance();

    // The supported languages in order of preference: the first one is used
    // when the device's language is not supported.
    const std::vector<std::string>& GetLanguageConfig() const { return languages; }
    // Whether `name` is one of them.
    bool Supports(const std::string& name) const;

private:
    Language();
    std::vector<std::string> languages;
};

}  // namespace Vantor
