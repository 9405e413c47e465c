#pragma once

#include <string>

namespace Vantor {

// One row of the language table, in the current language.
struct LanguageConfigItem {
    std::string key;
    // "Text" or "Sprite"; empty for a row that yields nothing.
    std::string type;
    // The text, or the sprite name, in the current language.
    std::string content;
};

}  // namespace Vantor
