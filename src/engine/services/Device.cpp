/*
 * Reports the host's language, model, name and system, and hands out two persistent random
 * identifiers. The language override, both switches and the identifier cache share one
 * process-wide state behind one mutex. That mutex is not recursive, so a method has to release it
 * before calling another that locks it. Both identifiers take the same route through
 * KeptIdentifier: cache, then file, then a newly made value that is written back. The setters
 * change memory only, so the switches start at their defaults in each process.
 */
#include "engine/services/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace Engine {
namespace {

struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// ISO 639-1 codes (and the old codes some systems still use) to the English
// names the language table's columns use.
constexpr std::array<LanguageCode, 47> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},   {"bs", "SerboCroatian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},      {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},      {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},       {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},   {"it", "Italian"},
    {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},  {"lv", "Latvian"},
    {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},   {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},     {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"}, {"th", "Thai"},        {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // above 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese splits by script: traditional where the locale names that script
// or a region that writes it ("zh_TW", "zh-Hant-HK"), simplified otherwise.
// `rest` is what follows the language code.
std::string ChineseVariant(std::string_view rest) {
    // Drops codeset and modifier first, so "_TW.UTF-8" becomes "_tw". The leading separator yields
    // one empty part, which matches nothing, and then "tw" decides.
    const std::string tags = Lower(rest.substr(0, rest.find_first_of(".@")));
    size_t start = 0;
    while (start < tags.size()) {
        size_t end = tags.find_first_of("_-", start);
        if (end == std::string::npos) end = tags.size();
        // Views into `tags`, which outlives the loop; calling substr on the string itself would
        // leave the view pointing at a destroyed temporary.
        const std::string_view part = std::string_view(tags).substr(start, end - start);
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return "ChineseTraditional";
        start = end + 1;
    }
    return "ChineseSimplified";
}

struct DeviceState {
    std::mutex mutex;
    std::optional<std::string> languageOverride;
    bool networkEnabled = true;
    bool adTracking = true;
    // Kept identifiers by file name: the data folder they belong to, the id.
    std::map<std::string, std::pair<std::string, std::string>> keptIds;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool IsValidId(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Four 32-bit draws give eight digits each, lowest four bits first: 0x0000001F becomes "f1000000".
// The result has the 32 lower-case digits that IsValidId demands.
std::string NewId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int nibble = 0; nibble < 8; ++nibble) {
            id.push_back(kHex[bits & 0xF]);
            bits >>= 4;
        }
    }
    return id;
}

// A version 4 UUID in its text form.
bool IsValidUuid(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        // One comparison refuses both a dash in the wrong place and another character where a dash
        // is due.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewUuid() {
    std::string hex = NewId();
    hex[12] = '4';                                              // version 4
    // Uses the character's code to pick one of four digits: '7' is 55, 55 % 4 is 3, so it becomes
    // 'b'.
    hex[16] = "89ab"[static_cast<unsigned char>(hex[16]) % 4];  // the variant bits
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() turns the reverse iterator into the position just past the last non-space character.
    // An all-space string is already empty by now, and this erases nothing.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

}  // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

std::string Device::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write "pt-BR".
    const size_t end = locale.find_first_of("_.@-");
    const std::string code = Lower(locale.substr(0, end));
    if (code.empty() || code == "c" || code == "posix") return "English";
    // Calling substr with npos would throw, so a bare "zh" passes an empty rest and reads as
    // simplified.
    if (code == "zh") return ChineseVariant(end == std::string_view::npos ? std::string_view{} : locale.substr(end));
    for (const LanguageCode& entry : kLanguages) {
        if (entry.code == code) return std::string(entry.name);
    }
    return "Unknown";
}

std::string Device::Language() {
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        // Returned as it was set, with no check against the language table; the copy is made while
        // the lock is held.
        if (state.languageOverride) return *state.languageOverride;
    }
    // The first of these that is set and not empty decides, as for the C library.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An unrecognised code ends the search too: with LC_ALL=xx and LANG=fi the answer is
        // "Unknown", not "Finnish".
        if (value && *value) return LanguageFromLocale(value);
    }
    return "English";
}

void Device::SetLanguageOverride(std::optional<std::string> language) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.languageOverride = std::move(language);
}

std::string Device::KeptIdentifier(const std::string& fileName, const std::string& what,
                                   const std::function<bool(std::string_view)>& valid,
                                   const std::function<std::string()>& make) {
    DeviceState& state = State();
    // Held through the read, the generation and the write, so two threads asking for the first
    // time get the same id. `valid` and `make` therefore run under this lock and must not call
    // Device methods that take it.
    std::lock_guard lock(state.mutex);
    const std::string folder = DataFolder::Path();
    auto& [cachedFolder, cachedId] = state.keptIds[fileName];
    // A first request finds the empty pair that operator[] just inserted and goes on to the file.
    // Comparing folders makes a change through DataFolder::Set read or make the id that belongs to
    // the new folder.
    if (cachedFolder == folder && !cachedId.empty()) return cachedId;
    const std::filesystem::path file = std::filesystem::path(folder) / fileName;
    std::string id;
    // ReadText gives nullopt for a missing file and for one it cannot read, so both lead to a new
    // id.
    if (std::optional<std::string> text = Files::ReadText(file)) {
        // Surrounding whitespace, such as a final newline, would otherwise fail the exact length
        // checks.
        id = Trim(*text);
        if (!valid(id)) {
            Log::Warning("device: the " + what + " file " + file.string() + " is damaged; making a new id");
            id.clear();
        }
    }
    if (id.empty()) {
        // The result is not passed to `valid`, so the two functions must agree; otherwise the next
        // run would refuse the stored id and replace it.
        id = make();
        // Kept for this run even when it cannot be written (logged by Files).
        Files::WriteAtomic(file, std::string_view(id));
    }
    cachedFolder = folder;
    cachedId = id;
    return id;
}

std::string Device::UniqueIdentifier() { return KeptIdentifier(UniqueIdFileName, "unique id", IsValidId, NewId); }

std::string Device::Model() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (product && std::getline(product, name)) {
        name = Trim(name);
        // A blank product name falls through to the machine type from uname.
        if (!name.empty()) return name;
    }
    utsname info{};
    if (::uname(&info) == 0 && info.machine[0]) return info.machine;
    return "Unknown";
}

std::string Device::Name() {
    std::array<char, 256> host{};
    // Passing one byte less than the zero-filled buffer keeps a terminator at the end even if a
    // long name is cut off.
    if (::gethostname(host.data(), host.size() - 1) == 0 && host[0]) return host.data();
    return "Unknown";
}

std::string Device::OperatingSystem() {
    utsname info{};
    if (::uname(&info) != 0) return "Unknown";
    return std::string(info.sysname) + " " + info.release;
}

std::string Device::AppVersion() { return CLAWMINER_APP_VERSION; }

std::string Device::AdvertisingId() {
    {
        DeviceState& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.adTracking) return std::string();
    }
    // The block above has released the mutex, which KeptIdentifier locks again; still holding it
    // here would deadlock. Switching tracking off leaves the stored file alone, so switching it on
    // again brings back the same id.
    return KeptIdentifier(AdvertisingIdFileName, "advertising id", IsValidUuid, NewUuid);
}

void Device::SetAdTrackingEnabled(bool enabled) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.adTracking = enabled;
}

std::optional<std::string> Device::AndroidId() { return std::nullopt; }

NetworkReachability Device::Reachability() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    // Depends on the switch alone, without probing a network, and never yields the carrier value.
    return state.networkEnabled ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Device::SetNetworkEnabled(bool enabled) {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    state.networkEnabled = enabled;
}

}  // namespace Engine
