#include "reward/PPUtility.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "config/settings/ServiceSettings.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Files.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/scene/ICoroutineManager.h"
#include "framework/utility/StringFormat.h"
#include "reward/TimesTamp.h"

namespace Brisa {
namespace {

// The time endpoint answers at once or not at all; a daily rule should not
// wait long for it.
constexpr std::chrono::seconds kTimeRequestLimit{5};

// Streaming assets read as text are small tables; a bigger file is damage.
constexpr size_t kConfigFileCap = 4 * 1024 * 1024;

}  // namespace

std::optional<PPUtility::DateTime> PPUtility::ParseTimestamp(std::string_view body) {
    // Parsing runs with exceptions off: broken JSON yields a discarded value, which is no object
    // and so ends as nullopt like other unusable answers.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    auto it = answer.find("timestamp");
    if (it == answer.end()) return std::nullopt;
    TimesTamp stamp;
    if (it->is_string()) {
        stamp.timestamp = it->get<std::string>();
    } else if (it->is_number()) {
        // Written back to text so that numbers and strings share the strict parse below.
        stamp.timestamp = it->dump();
    } else {
        return std::nullopt;
    }
    double ms = 0;
    const char* end = stamp.timestamp.data() + stamp.timestamp.size();
    // from_chars ignores the locale and stops at the first character it can't use; ptr must reach
    // the end, so "12ab" is refused, as is an empty text.
    auto [ptr, ec] = std::from_chars(stamp.timestamp.data(), end, ms);
    // Beyond about ±292 years the clock's count overflows.
    if (ec != std::errc() || ptr != end || !std::isfinite(ms) || std::fabs(ms) > 9.0e15) return std::nullopt;
    return DateTime(std::chrono::duration_cast<DateTime::duration>(
        std::chrono::microseconds(std::llround(ms * 1000.0))));
}

Engine::Routine PPUtility::GetSeverTime(std::function<void(DateTime)> callback) {
    Engine::HttpRequest request = Engine::HttpRequest::Get(Vantor::ServiceSettings::Current().timeUrl);
    request.timeout = kTimeRequestLimit;
    Engine::HttpResult result = co_await Engine::HttpClient::Shared().Fetch(std::move(request));
    // Stays empty after a failed request, an empty body or an unreadable stamp; each of these ends
    // in the device time at the single callback below.
    std::optional<DateTime> time;
    if (!result.Ok()) {
        Vantor::VantorFrameworkLog::Warning(result.error + "\n" + Engine::Log::Escape(result.Text()));
    } else if (!result.body.empty()) {
        time = ParseTimestamp(result.Text());
    }
    if (callback) callback(time.value_or(Engine::DeviceClock::Now()));
}

void PPUtility::GetSeverDateRequest(std::function<void(const std::string&)> callback) {
    Vantor::ICoroutineManager* host = Vantor::GI::CoroutineMgr();
    // Without a host the callback is never called, so a caller must not count on an answer.
    if (!host) {
        Vantor::VantorFrameworkLog::Warning("GetSeverDateRequest: no scene to run on");
        return;
    }
    host->StartCoroutine(GetSeverTime([callback = std::move(callback)](DateTime time) {
        if (callback) callback(FormatDate(time));
    }));
}

std::shared_ptr<Engine::Entity> PPUtility::LoadPrefab(const std::string& path) {
    std::shared_ptr<Engine::Entity> prefab = Engine::Resources::LoadTemplate(path);
    if (!prefab) Vantor::VantorFrameworkLog::Error("没找到对应的预制体 _path:" + path);
    return prefab;
}

std::shared_ptr<Engine::Sprite> PPUtility::LoadSourceSprite(const std::string& relativePath) {
    std::shared_ptr<Engine::Sprite> sprite = Engine::Resources::LoadSprite(relativePath);
    if (!sprite) return nullptr;
    return std::make_shared<Engine::Sprite>(*sprite);
}

std::string PPUtility::GetStreamingAssetsFile(const std::string& path) {
    return Engine::ContentPaths::StreamingAssetsDir().string() + "/" + path;
}

Engine::Routine PPUtility::ReadConfig(std::string path, std::function<void(const std::string&)> callback) {
    const std::string full = GetStreamingAssetsFile(path);
    // A packaged file comes as a request's answer does, in a later frame.
    co_await Engine::Wait::NextFrame();
    Engine::FileRead read = Engine::Files::Read(full, kConfigFileCap);
    // A status other than Ok becomes empty text, so the callback can't tell a failed read from an
    // empty file.
    std::string text = read.status == Engine::ReadStatus::Ok ? std::move(read.bytes) : std::string();
    if (text.empty()) Vantor::VantorFrameworkLog::Warning("file not exit or empty:" + full);
    if (callback) callback(text);
}

Engine::Routine PPUtility::Wait(double t, std::function<void(const std::any&)> callback, std::any param) {
    co_await Engine::Wait::Seconds(t);
    if (callback) callback(param);
}

std::string PPUtility::GetCutDownTimeStr(int64_t leftTime, std::string_view format) {
    int64_t hours = 0, minutes = 0, seconds = 0;
    if (leftTime > 0) {
        // 3725 gives 1, 2 and 5; 90000 gives 25, 0 and 0.
        hours = leftTime / 3600;
        minutes = leftTime % 3600 / 60;
        seconds = leftTime % 60;
    }
    return Vantor::Utility::String::Format(format, hours, minutes, seconds);
}

void PPUtility::SetHeight(Engine::Entity& obj, float height) {
    if (Engine::RectTransform* rect = obj.GetRect()) rect->SetSizeWithCurrentAnchors(1, height);
}

float PPUtility::GetHeight(const Engine::Entity& obj) {
    const Engine::RectTransform* rect = obj.GetRect();
    return rect ? rect->Size().y : 0.0f;
}

std::string PPUtility::FormatDate(DateTime time) {
    // Floored first, so an instant before 1970 with a fraction falls in the second it belongs to:
    // -0.5 s becomes -1, not 0.
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    ::localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace Brisa
