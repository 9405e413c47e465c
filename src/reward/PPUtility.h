#pragma once
// The reward economy's toolbox: the server clock every daily rule reads, the
// kit files shipped in the streaming assets, a delayed call, the countdown
// text and small layout and list helpers. "Now" is the device clock's.
//
// The routines are run by the caller on a routine host; GetSeverDateRequest
// runs its own on the current scene's. Main thread only.

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace Engine {
class Entity;
class Sprite;
}

namespace Brisa {

class PPUtility {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // Asks the server clock once (its time-stamp endpoint, a setting) and
    // calls back once: with the server's time, or with the device's when
    // the request fails or the answer holds no readable time stamp. Both
    // are instants; dates are taken from them in the device's time zone,
    // whichever way they came.
    static Engine::Routine GetSeverTime(std::function<void(DateTime)> callback);
    // The server's date as "yyyy-MM-dd" (local), through GetSeverTime on the
    // current scene's routine host.
    static void GetSeverDateRequest(std::function<void(const std::string&)> callback);
    // A file of the streaming assets as text, in a later frame; a missing or
    // empty one logs "file not exit or empty:" and the path, and gives "".
    static Engine::Routine ReadConfig(std::string path, std::function<void(const std::string&)> callback);
    // The streaming-asset folder + "/" + path.
    static std::string GetStreamingAssetsFile(const std::string& path);
    // A template of the resource folder; nullptr, with an error logged, when
    // there is none at `path`.
    static std::shared_ptr<Engine::Entity> LoadPrefab(const std::string& path);
    // A copy of the sprite resource at `relativePath` (the caller may change
    // its pivot or border without touching the shared one); nullptr when
    // there is none.
    static std::shared_ptr<Engine::Sprite> LoadSourceSprite(const std::string& relativePath);
    // Waits `t` seconds of (scaled) game time, then calls callback(param).
    static Engine::Routine Wait(double t, std::function<void(const std::any&)> callback, std::any param);

    // `format` with hours, minutes and seconds of `leftTime` as arguments 0,
    // 1, 2 (hours not wrapped at 24; all 0 for leftTime <= 0), e.g.
    // "Time left:{0:D2}:{1:D2}:{2:D2}".
    static std::string GetCutDownTimeStr(int64_t leftTime, std::string_view format);
    // The height of the object's rectangle (keeping its width); 0 and
    // nothing done for an object without one.
    static void SetHeight(Engine::Entity& obj, float height);
    static float GetHeight(const Engine::Entity& obj);
    // Shuffles in place: as many times as there are elements, two positions
    // drawn independently (the same one may come twice) swap.
    template <class T>
    static void RandomList(std::vector<T>& list);

    // "yyyy-MM-dd" of the instant in the device's time zone.
    static std::string FormatDate(DateTime time);
    // The instant of a time-stamp answer, or nullopt when it holds none.
    static std::optional<DateTime> ParseTimestamp(std::string_view body);
};

template <class T>
void PPUtility::RandomList(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int k = 0; k < n; ++k) {
        const int i = Engine::Random::Range(0, n);
        const int j = Engine::Random::Range(0, n);
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

}  // namespace Brisa
