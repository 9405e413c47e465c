#pragma once
// One row of the audio table: a named sound with its volume and the point
// where it starts playing.

#include <string>

#include "config/tables/CsvFieldAttribute.h"

namespace Vantor {

struct AudioSoundConfigItem {
    std::string ID;        // the name the game asks for
    std::string path;      // sound file name under "Assets/Audios/"
    float volume = 0;      // 0 to 1
    float startTime = 0;   // seconds into the sound

    // Columns by title, in fill order.
    static const CsvFieldList<AudioSoundConfigItem>& CsvFields() {
        static const auto fields = CsvFieldList<AudioSoundConfigItem>()
                                       .Field("主键", &AudioSoundConfigItem::ID)
                                       .Field("路径", &AudioSoundConfigItem::path)
                                       .Field("音量", &AudioSoundConfigItem::volume)
                                       .Field("开始时间", &AudioSoundConfigItem::startTime);
        return fields;
    }
};

}  // namespace Vantor
