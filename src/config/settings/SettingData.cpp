/*
 * Keeps one map of settings in memory, filled from the file at first use and written back whole by
 * Save. Keyed calls check the key, then reach the map through Dic, which does the loading. A load
 * that fails still leaves a usable, empty map, and Unload resets the state so that the next access
 * reads the file again.
 */
#include "config/settings/SettingData.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "framework/VantorFrameworkException.h"
#include "framework/utility/File.h"
#include "framework/utility/Serialization.h"

namespace Vantor {
namespace {

struct Store {
    // Kept apart from the map because an empty map can be a finished load, for instance when the
    // file is missing.
    bool loaded = false;
    StringDictionary dic;
};

// Reading and writing the file both need the map's type tag.
void RegisterOnce() {
    // The comma expression runs the registration while the static is initialised, so repeated
    // calls register nothing twice.
    static const bool registered = (StringDictionary::RegisterTaggedJson(), true);
    (void)registered;
}

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

std::filesystem::path SettingData::FilePath() { return Engine::DataFolder::Path() + "/" + FileName; }

StringDictionary& SettingData::Dic() {
    Store& store = TheStore();
    if (!store.loaded) {
        RegisterOnce();
        // Stays set even if the file turns out bad; reading again on a later access would throw
        // away changes not yet saved.
        store.loaded = true;
        store.dic.Clear();
        Load(store.dic);
    }
    return store.dic;
}

// Registers the type itself, because it can be called before Dic has ever run.
StringDictionary SettingData::Parse(std::string_view bytes) {
    RegisterOnce();
    if (bytes.starts_with(Utility::File::kUtf8Bom)) bytes.remove_prefix(Utility::File::kUtf8Bom.size());
    return Utility::TypeTagged::FromJson<StringDictionary>(Utility::TypeTagged::Json::parse(bytes));
}

void SettingData::Load(StringDictionary& dic) {
    const std::filesystem::path file = FilePath();
    Engine::FileRead read = Engine::Files::Read(file, Engine::Files::SavedFileCap);
    // A missing file is a normal first start: nothing is logged or moved.
    if (read.status == Engine::ReadStatus::Missing) return;
    try {
        // A failed read is turned into an exception so that it shares the clean-up of a parse
        // error: clear, log, move aside.
        if (read.status != Engine::ReadStatus::Ok) throw std::runtime_error(read.error);
        dic = Parse(read.bytes);
    } catch (const std::exception& e) {
        dic.Clear();
        Engine::Log::Error("SettingData: cannot read " + file.string() + ": " + Engine::Log::Escape(e.what()) +
                           "\n  (stack trace not available)");
        MoveAside(file);
    }
}

void SettingData::MoveAside(const std::filesystem::path& file) {
    std::filesystem::path aside;
    if (!Engine::Files::MoveAside(file, &aside)) {
        Engine::Log::Error("SettingData: could not keep the unreadable file " + file.string() + "; the next save replaces it");
    } else if (!aside.empty()) {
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
    // Returns a copy, so the caller's text is not affected by a later Set or Unload.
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
    // Going through Dic loads the file first if needed, so a Save straight after Unload does not
    // write an empty map over existing settings.
    return Utility::File::WriteFileAllText(FilePath(), Utility::Serialization::Serialize_Json(Dic()));
}

void SettingData::Unload() {
    Store& store = TheStore();
    store.loaded = false;
    store.dic.Clear();
}

}  // namespace Vantor
