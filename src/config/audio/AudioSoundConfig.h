#pragma once
// The audio table "Assets/Config/AudioSound.csv" of the bundle "config":
// named sounds with a volume and a start time (columns "主键", "路径",
// "音量", "开始时间").
//
// An ID that appears twice keeps its first row: the error
// "AudioSound表包含重复key:   " + ID is logged for each repeat and reading
// goes on, so one slip in the table never hides the rows after it (the list
// keeps every row). A table that does not parse is logged and leaves the
// table empty.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/audio/AudioSoundConfigItem.h"

namespace Vantor {

class AudioSoundConfig {
public:
    // Where the table lives.
    static constexpr const char* kBundle = "config";
    static constexpr const char* kPath = "Assets/Config/AudioSound.csv";

    // Empties the table and reads it again from the bundle.
    static void Load();
    // Empties the table and reads it from `text`.
    static void Load(std::string_view text);
    // The row of `key`, or nullopt.
    static std::optional<AudioSoundConfigItem> GetItemByKey(const std::string& key);
    // A copy of every row in file order.
    static std::vector<AudioSoundConfigItem> GetList();
    // The table text as last read.
    static const std::string& content();

private:
    static std::string& contentText();
    static std::unordered_map<std::string, AudioSoundConfigItem>& itemDic();
    static std::vector<AudioSoundConfigItem>& itemList();
};

}  // namespace Vantor
