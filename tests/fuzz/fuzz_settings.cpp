// SettingData.json as the store reads it at its first use.
//
// Checked: nothing crashes; the store holds exactly the texts that the
// type-tagged reader finds in the file (or nothing, when the file is not a
// settings map); the typed reads either convert or raise their conversion
// error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "config/settings/SettingData.h"
#include "config/settings/StringDictionary.h"
#include "config/tables/TextConversion.h"
#include "framework/utility/Serialization.h"

using Vantor::SettingData;
using Vantor::StringDictionary;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The keys the game keeps in the file.
constexpr const char* kKeys[] = {"visratorIsOnKey", "switchBGMKey", "SwitchEffectAudioKey", "bgmVolumeKey",
                                 "effectVolumeKey"};

template <class T>
void ReadTyped(const std::string& key) {
    try {
        (void)SettingData::Get<T>(key);
    } catch (const Vantor::TextConversionError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    (void)Fuzz::DataFolder();
    StringDictionary::RegisterTaggedJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = Fuzz::Text(data, size);
    Fuzz::DataFolder().Write(SettingData::FileName, text);
    SettingData::Unload();

    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    const std::optional<StringDictionary> expected = Vantor::Utility::Serialization::Deserialize_Json<StringDictionary>(text);

    for (const char* key : kKeys) {
        std::optional<std::string> value = SettingData::Get(key);
        const std::string* want = expected ? expected->Find(key) : nullptr;
        FUZZ_CHECK(value.has_value() == (want != nullptr));
        if (want) FUZZ_CHECK(*value == *want);
        ReadTyped<bool>(key);
        ReadTyped<float>(key);
        ReadTyped<int>(key);
    }
    if (expected) {
        for (const auto& [key, value] : expected->Entries()) {
            if (key.empty() || key.front() == '$') continue;  // not reachable through the store's API
            std::optional<std::string> stored = SettingData::Get(key);
            FUZZ_CHECK(stored && *stored == value);
        }
    }

    SettingData::Unload();
    Fuzz::DataFolder().Clear();
    return 0;
}
