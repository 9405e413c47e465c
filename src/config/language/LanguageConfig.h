#pragma once
// The language table "Assets/Config/Language.csv" of the bundle "config":
// one row per key, the columns "key" and "type" and one column per language.
// Only the current language's column is kept.
//
// A key that appears twice keeps its first row: the error
// "language表包含重复key:   " + key is logged for each repeat and reading goes
// on, so one slip in the table never hides the rows after it. A row shorter
// than the header reads its missing cells as empty. A table that does not
// parse (a header without "key", "type" or the language's column) is logged
// and leaves the table empty.

#include <string>
#include <string_view>
#include <unordered_map>

#include "config/language/LanguageConfigItem.h"

namespace Vantor {

class LanguageConfig {
public:
    // Where the table lives.
    static constexpr const char* kBundle = "config";
    static constexpr const char* kPath = "Assets/Config/Language.csv";

    // Empties the table and reads it again from the bundle, in the language
    // manager's current language.
    static void Load();
    // Empties the table and reads it from `content`, keeping the column of
    // `language`.
    static void Load(std::string_view content, const std::string& language);
    // The row of `key`, or nullptr.
    static const LanguageConfigItem* GetItem(const std::string& key);
    // Number of keys held.
    static size_t Count();

private:
    static std::unordered_map<std::string, LanguageConfigItem>& lanDic();
};

}  // namespace Vantor
