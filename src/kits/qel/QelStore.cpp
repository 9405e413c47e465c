/*
 * Writes typed values to the shared preferences and keeps a text index of the keys written. Each
 * setter prefixes the key, stores the value and calls Record, which adds an index entry the first
 * time it sees the key. GetAll walks that index and picks the getter by type code. Reading a key
 * does not index it, so a key that was only read is absent from GetAll.
 */
#include "kits/qel/QelStore.h"

#include "engine/storage/Prefs.h"
#include "framework/utility/FormatArg.h"
#include "kits/qel/QelBase.h"

namespace Qel {
namespace {

// These codes are stored in the registry text, so renumbering them would make GetAll read existing
// entries as another type.
constexpr int kIntCode = 1;
constexpr int kTextCode = 2;
constexpr int kFloatCode = 3;

// Whether the registry text lists this key (as a whole entry).
bool Listed(std::string_view registry, std::string_view storedKey) {
    // Entries are compared whole, because a plain text search for "QEL_a" would also hit
    // "QEL_ab#1".
    for (size_t start = 0; start < registry.size();) {
        size_t end = registry.find(',', start);
        if (end == std::string_view::npos) end = registry.size();
        const std::string_view entry = registry.substr(start, end - start);
        // The last '#' ends the key, so a key may itself hold one: "QEL_a#b#1" splits into
        // "QEL_a#b" and "1".
        const size_t hash = entry.rfind('#');
        if (hash != std::string_view::npos && entry.substr(0, hash) == storedKey) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

Engine::Prefs& QelStore::Prefs() { return Engine::Prefs::Shared(); }

std::string QelStore::StoredKey(std::string_view key) {
    std::string stored;
    // 4 is the length of keyPrefix. It only sizes the buffer, so the result does not depend on it.
    stored.reserve(4 + key.size());
    stored.append(keyPrefix).append(key);
    return stored;
}

void QelStore::Record(const std::string& storedKey, int typeCode) {
    std::string registry = Prefs().GetString(ALL_KEYS);
    // A listed key keeps its first code, so a key must stay with one type: after SetInt, a later
    // SetString would still leave it listed as an integer.
    if (Listed(registry, storedKey)) return;
    QelBase::Log("add key " + storedKey);
    // SetInt on "level" appends "QEL_level#1,". A key must not contain a comma, since that would
    // split its entry in two.
    registry += storedKey + "#" + std::to_string(typeCode) + ",";
    Prefs().SetString(ALL_KEYS, registry);
    QelBase::Log(std::string("save ") + ALL_KEYS + " " + registry);
}

int32_t QelStore::GetInt(std::string_view key, int32_t defaultValue) {
    return Prefs().GetInt(StoredKey(key), defaultValue);
}

void QelStore::SetInt(std::string_view key, int32_t value) {
    const std::string stored = StoredKey(key);
    Prefs().SetInt(stored, value);
    Record(stored, kIntCode);
}

// A key without a value starts from 0, and going through SetInt also records it.
void QelStore::AddInt(std::string_view key, int32_t delta) { SetInt(key, GetInt(key) + delta); }

float QelStore::GetFloat(std::string_view key, float defaultValue) {
    return Prefs().GetFloat(StoredKey(key), defaultValue);
}

void QelStore::SetFloat(std::string_view key, float value) {
    const std::string stored = StoredKey(key);
    Prefs().SetFloat(stored, value);
    Record(stored, kFloatCode);
}

void QelStore::AddFloat(std::string_view key, float delta) { SetFloat(key, GetFloat(key) + delta); }

std::string QelStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Prefs().GetString(StoredKey(key), defaultValue);
}

void QelStore::SetString(std::string_view key, std::string_view value) {
    const std::string stored = StoredKey(key);
    Prefs().SetString(stored, value);
    Record(stored, kTextCode);
}

bool QelStore::Save() { return Prefs().Save(); }

OrderedTextMap QelStore::GetAll() {
    OrderedTextMap all;
    const std::string registry = Prefs().GetString(ALL_KEYS);
    for (size_t start = 0; start < registry.size();) {
        size_t end = registry.find(',', start);
        if (end == std::string::npos) end = registry.size();
        const std::string entry = registry.substr(start, end - start);
        // Moved on before the checks, so that continue goes to the next entry instead of repeating
        // this one.
        start = end + 1;
        // The registry is read back from disk: an entry that is not
        // "key#code" with a known code is passed over.
        const size_t hash = entry.rfind('#');
        if (hash == std::string::npos || hash == 0) continue;
        // The listed key already carries its prefix, so the values are read from Prefs directly;
        // this class's own getters would add the prefix twice.
        const std::string key = entry.substr(0, hash);
        const std::string code = entry.substr(hash + 1);
        if (code == std::to_string(kIntCode)) {
            all[key] = std::to_string(Prefs().GetInt(key));
        } else if (code == std::to_string(kTextCode)) {
            all[key] = Prefs().GetString(key);
        } else if (code == std::to_string(kFloatCode)) {
            all[key] = Vantor::FloatToText(Prefs().GetFloat(key));
        }
    }
    return all;
}

}  // namespace Qel
