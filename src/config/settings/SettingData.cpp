#include "config/settings/SettingData.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "framework/VantorFrameworkException.h"
#include "framework/utility/File.h"
#include "framework/utility/Serialization.h"

namespace Vantor {
namespace {

struct Store {
    bool loaded = false;
    StringDictionary dic;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

std::filesystem::path SettingData::FilePath() { return Engine::DataFolder::Path() + "/" + FileName; }

StringDictionary& SettingData::Dic() {
    Store& store = TheStore();
    if (!store.loaded) {
        store.loaded = true;
        store.dic.Clear();
        Load(store.dic);
    }
    return store.dic;
}

void SettingData::Load(StringDictionary& dic) {
    static const bool registered = (StringDictionary::RegisterTaggedJson(), true);
    (void)registered;
    const std::filesystem::path file = FilePath();
    if (!Engine::Files::Exists(file)) return;
    try {
        const std::string text = Utility::File::ReadFileAllText(file);
        dic = Utility::TypeTagged::FromJson<StringDictionary>(Utility::TypeTagged::Json::parse(text));
    } catch (const std::exception& e) {
        dic.Clear();
        Engine::Log::Error("SettingData: cannot read " + file.string() + ": " + e.what() + "\n  (stack trace not available)");
        MoveAside(file);
    }
}

void SettingData::MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += BrokenSuffix;
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Engine::Log::Error("SettingData: could not keep the unreadable file as " + aside.string() + ": " + ec.message() +
                           "; the next save replaces it");
    } else {
        Engine::Log::Warning("SettingData: kept the unreadable file as " + aside.string() + "; starting with empty settings");
    }
}

void SettingData::CheckKey(std::string_view key) {
    // An empty key is a caller's mistake, reported without a message; '$'
    // names belong to the file's tags ("$type").
    if (key.empty()) throw VantorFrameworkException();
    if (key.front() == '$') throw VantorFrameworkException("Setting keys may not start with '$': " + std::string(key));
}

bool SettingData::ContainsKey(std::string_view key) {
    CheckKey(key);
    return Dic().Contains(key);
}

std::optional<std::string> SettingData::Get(std::string_view key) {
    CheckKey(key);
    if (const std::string* value = Dic().Find(key)) return *value;
    return std::nullopt;
}

void SettingData::Set(std::string_view key, std::string value) {
    CheckKey(key);
    Dic().Set(key, std::move(value));
}

bool SettingData::SetAndSave(std::string_view key, std::string value) {
    Set(key, std::move(value));
    return Save();
}

bool SettingData::Save() {
    return Utility::File::WriteFileAllText(FilePath(), Utility::Serialization::Serialize_Json(Dic()));
}

void SettingData::Unload() {
    Store& store = TheStore();
    store.loaded = false;
    store.dic.Clear();
}

}  // namespace Vantor
