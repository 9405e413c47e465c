#pragma once
// The key-value table "Assets/Config/GlobalData.json" of the bundle "config":
// a JSON object whose members are texts, read on first use. Numbers and
// booleans are kept as their text; a member of another kind is logged and
// left out. A file that does not parse is logged (message and stack marker)
// and leaves the table empty, as does a missing or empty file.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/tables/TextConversion.h"

namespace Vantor {

class GlobalData {
public:
    static constexpr const char* kBundle = "config";
    static constexpr const char* kPath = "Assets/Config/GlobalData.json";

    // Whether `key` is in the table. An empty key raises VantorFrameworkException
    // with no message (as do the getters).
    static bool ContainsKey(const std::string& key);
    // The text of `key`, or none when it is not in the table.
    static std::optional<std::string> Get(const std::string& key);
    // The value of `key` by the standard conversion; T's default value when
    // the key is missing. A text that does not convert raises TextConversionError.
    template <class T>
    static T Get(const std::string& key);
    // An enumeration value of `key`, read by member name (or number).
    template <class E>
    static E GetEnum(const std::string& key, const std::vector<EnumMember<E>>& members);

    // Replaces the table with the members of `json` (same rules as the file).
    static void Load(std::string_view json);
    // Reads the file again.
    static void Reload();

private:
    static std::map<std::string, std::string>& dic();
    static void CheckKey(const std::string& key);
};

template <class T>
T GlobalData::Get(const std::string& key) {
    std::optional<std::string> text = Get(key);
    if (!text) return T{};
    return TextConversion::To<T>(*text);
}

template <class E>
E GlobalData::GetEnum(const std::string& key, const std::vector<EnumMember<E>>& members) {
    std::optional<std::string> text = Get(key);
    if (!text) return E{};
    return TextConversion::ToEnum<E>(*text, members);
}

// The typed values of the global data, read once on first use.
class GlobalConfig {
public:
    // "GameVersion"; empty when the table has none.
    static const std::string& GameVersion();
    // "BulletSpeed"; 0 when the table has none or it does not convert (logged).
    static float BulletSpeed();

private:
    struct Values {
        std::string gameVersion;
        float bulletSpeed = 0;
    };
    static const Values& values();
};

}  // namespace Vantor
