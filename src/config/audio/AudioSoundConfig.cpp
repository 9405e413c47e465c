/*
 * Holds the audio table in three static stores: the raw text, the rows in file order and a map
 * from ID to row. Loading from the bundle fetches the text and passes it to the text overload,
 * which refills all three. Lookups read the map and return copies, so callers keep valid rows
 * across a reload.
 */
#include "config/audio/AudioSoundConfig.h"

#include <exception>

#include "config/tables/ConfigReader.h"
#include "engine/core/Log.h"
#include "framework/VantorFrameworkException.h"

namespace Vantor {
namespace {

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const VantorFrameworkException& e) {
        std::string text = e.Message();
        // Follows the chain of inner exceptions, outermost first: "A" caused by "B" reads "A: B".
        if (e.Inner()) text += ": " + Describe(e.Inner());
        return text;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

std::string& AudioSoundConfig::contentText() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static std::string text;
    return text;
}

std::unordered_map<std::string, AudioSoundConfigItem>& AudioSoundConfig::itemDic() {
    static std::unordered_map<std::string, AudioSoundConfigItem> dic;
    return dic;
}

std::vector<AudioSoundConfigItem>& AudioSoundConfig::itemList() {
    static std::vector<AudioSoundConfigItem> list;
    return list;
}

const std::string& AudioSoundConfig::content() { return contentText(); }

void AudioSoundConfig::Load() {
    itemDic().clear();
    Load(ConfigReader::Instance().ReadByAssetBundles(kBundle, kPath));
}

void AudioSoundConfig::Load(std::string_view text) {
    auto& dic = itemDic();
    auto& list = itemList();
    dic.clear();
    list.clear();
    // Stored before parsing, so content() shows the text even when it is rejected.
    contentText() = std::string(text);
    try {
        // If parsing throws, the assignment does not happen and the list stays empty, as cleared
        // above.
        list = ConfigReader::Instance().ParseCsvContentByAttribute<AudioSoundConfigItem>(text);
    } catch (...) {
        Engine::Log::Error("AudioSound table not loaded: " + Describe(std::current_exception()));
        return;
    }
    for (const AudioSoundConfigItem& item : list) {
        // emplace leaves an existing entry untouched, which is what keeps the first row of a
        // repeated ID.
        if (!dic.emplace(item.ID, item).second) Engine::Log::Error("AudioSound表包含重复key:   " + item.ID);
    }
}

std::optional<AudioSoundConfigItem> AudioSoundConfig::GetItemByKey(const std::string& key) {
    auto& dic = itemDic();
    auto it = dic.find(key);
    if (it == dic.end()) return std::nullopt;
    return it->second;
}

std::vector<AudioSoundConfigItem> AudioSoundConfig::GetList() { return itemList(); }

}  // namespace Vantor
