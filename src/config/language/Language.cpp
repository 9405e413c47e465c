/*
 * Holds the fixed language list and tests names against it by exact comparison, so "english" is
 * not supported while "English" is.
 */
#include "config/language/Language.h"

#include <algorithm>

namespace Vantor {

Language& Language::Instance() {
    static Language instance;
    return instance;
}

Language::Language()
    : languages{"Finnish", "English", "Russian", "Japanese", "German", "French", "Indonesian", "Korean", "Spanish", "Thai"} {}

bool Language::Supports(const std::string& name) const {
    return std::find(languages.begin(), languages.end(), name) != languages.end();
}

}  // namespace Vantor
