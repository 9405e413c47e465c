#pragma once
// The device-local settings store: text keys to text values, kept in
// "SettingData.json" in the data folder and read at the store's first use.
//
// The file is UTF-8 with a byte-order mark, holding one tagged-JSON object:
//   {"$type":"Dictionary<String,String>","visratorIsOnKey":"True","bgmVolumeKey":"0.8"}
// Keys keep the order they were first set in. Values are texts: booleans
// "True"/"False", numbers in their shortest general form ("0.8", "-1", "1E+20").
//
// Contract:
// - Set changes memory only; Save and SetAndSave replace the file atomically
//   (a crash leaves the old file or the new one, never a part of either).
// - A file that cannot be read, is larger than Files::SavedFileCap, is not
//   JSON, or is not a map of texts is logged as an error (message, escaped,
//   and stack marker), moved aside to "SettingData.json.broken-<UTC time>" so
//   the next Save does not destroy it unseen, and the store starts empty.
// - An empty key, or one starting with '$' (reserved for the file's tags),
//   raises VantorFrameworkException.
// - Main thread only; file writes are synchronous.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/settings/StringDictionary.h"
#include "config/tables/TextConversion.h"
#include "framework/utility/FormatArg.h"

namespace Vantor {

// Values the typed Get and Set convert: bool, integers, float, double, text.
template <class T>
concept SettingValue = std::same_as<T, bool> || std::integral<T> || std::floating_point<T> || std::same_as<T, std::string>;

class SettingData {
public:
    static constexpr const char* FileName = "SettingData.json";

    // The data folder followed by "/SettingData.json".
    static std::filesystem::path FilePath();

    // Whether the key is present.
    static bool ContainsKey(std::string_view key);
    // The text under key, or nullopt.
    static std::optional<std::string> Get(std::string_view key);
    // The value under key as T; T's default (false, 0, "") when missing.
    // A text that does not convert raises TextConversionError.
    template <SettingValue T>
    static T Get(std::string_view key);

    // Sets or adds the text, in memory only.
    static void Set(std::string_view key, std::string value);
    // Sets the value's text form ("True"/"False", "0.8", "42").
    template <SettingValue T>
        requires(!std::same_as<T, std::string>)
    static void Set(std::string_view key, T value) {
        Set(key, ToText(value));
    }
    // Set, then Save. True when the file was written.
    static bool SetAndSave(std::string_view key, std::string value);
    template <SettingValue T>
        requires(!std::same_as<T, std::string>)
    static bool SetAndSave(std::string_view key, T value) {
        return SetAndSave(key, ToText(value));
    }
    // Writes the whole map to the settings file. False (logged, old file
    // kept) when it cannot be written.
    static bool Save();

    // The map in a settings file's bytes (a leading byte-order mark is
    // skipped). Pure: no files, no log. Raises std::exception (the reason in
    // what(), which may quote the bytes) when they are not a settings map.
    static StringDictionary Parse(std::string_view bytes);

    // Forgets the map without saving; the next use reads the file again (a
    // restart, for tests).
    static void Unload();

private:
    template <class T>
    static std::string ToText(T value) {
        if constexpr (std::same_as<T, bool>) {
            return BoolToText(value);
        } else if constexpr (std::same_as<T, float>) {
            return FloatToText(value);
        } else if constexpr (std::floating_point<T>) {
            return DoubleToText(static_cast<double>(value));
        } else {
            return std::to_string(value);
        }
    }
    static StringDictionary& Dic();
    static void CheckKey(std::string_view key);
    static void Load(StringDictionary& dic);
    static void MoveAside(const std::filesystem::path& file);
};

template <SettingValue T>
T SettingData::Get(std::string_view key) {
    std::optional<std::string> text = Get(key);
    if (!text) return T{};
    return TextConversion::To<T>(*text);
}

}  // namespace Vantor
