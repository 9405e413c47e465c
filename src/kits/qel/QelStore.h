#pragma once
// The kit's ledger values in the engine's preferences store, each under
// "QEL_" + its key name. Every write also records the stored key and its
// type (1 integer, 2 text, 3 float) in the registry text "QEL_all_keys"
// ("key#code," once per key), so GetAll can list them for the server.
// Main thread only, like the store.

#include <cstdint>
#include <string>
#include <string_view>

#include "kits/qel/QelOrderedMap.h"

namespace Engine {
class Prefs;
}

namespace Qel {

class QelStore {
public:
    static constexpr const char* keyPrefix = "QEL_";
    static constexpr const char* ALL_KEYS = "QEL_all_keys";

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static void AddInt(std::string_view key, int32_t delta);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static void AddFloat(std::string_view key, float delta);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Writes every pending change in one transaction; false (logged by the
    // store) when it did not reach the disk.
    static bool Save();
    // Every recorded key (with its prefix) and its value as text, in the
    // order the keys were first written.
    static OrderedTextMap GetAll();

private:
    static Engine::Prefs& Prefs();
    static std::string StoredKey(std::string_view key);
    static void Record(const std::string& storedKey, int typeCode);
};

}  // namespace Qel
