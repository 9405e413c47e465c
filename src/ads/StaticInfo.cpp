/*
 * Collects what the device and platform report into one record and renders that record as a log
 * line. The constructor does all the querying, so a connection lost later does not show in an
 * existing record. The version, the advertising id and the Android id are fetched through a
 * wrapper that turns a thrown error into an empty text, so none of them can stop the record from
 * being made.
 */
#include "ads/StaticInfo.h"

#include <exception>
#include <functional>
#include <optional>
#include <random>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"

namespace Plexa {
namespace {

// One call of the platform's bridge: a failure is logged with its reason
// and gives an empty text, as does a missing answer.
std::string Bridge(const char* failureLine, const std::function<std::optional<std::string>()>& call) {
    try {
        return call().value_or(std::string());
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string(failureLine) + e.what());
    } catch (...) {
        Engine::Log::Info(std::string(failureLine) + "unknown error");
    }
    return std::string();
}

// The random part tells apart sessions begun in the same second, within its 100 values. Device
// "abc" at second 1000 with a draw of 1234 gives "abc_1000_34".
std::string MakeSessionId(const std::string& deviceid) {
    std::random_device device;
    return deviceid + "_" + std::to_string(Engine::DeviceClock::NowSeconds()) + "_" + std::to_string(device() % 100);
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. sessionId
// is built from deviceid, so deviceid must stay declared before it.
StaticInfo::StaticInfo(std::string gameName_, std::string attrid_)
    : gameName(std::move(gameName_)),
      pn(Engine::Device::PackageId),
      appVersion(Bridge("get appversion catch exception", [] { return std::optional(Engine::Device::AppVersion()); })),
      deviceid(Engine::Device::UniqueIdentifier()),
      idfa(Bridge("get idfa catch exception", [] { return std::optional(Engine::Device::AdvertisingId()); })),
      sessionId(MakeSessionId(deviceid)),
      android_id(Bridge("get android id catch exception", [] { return Engine::Device::AndroidId(); })),
      attrid(std::move(attrid_)),
      model(Engine::Device::Model()),
      deviceName(Engine::Device::Name()),
      systemVersion(Engine::Device::OperatingSystem()),
      network(NetworkName()) {}

std::string StaticInfo::NetworkName() {
    switch (Engine::Device::Reachability()) {
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "4g";
        case Engine::NetworkReachability::NotReachable: return "none";
    }
    return "none";
}

std::string StaticInfo::ToLogText() const {
    return "game " + gameName + ", package " + pn + ", version " + appVersion + ", device " + Shorten(deviceid) +
           ", idfa " + Shorten(idfa) + ", android id " + Shorten(android_id) + ", session " + Shorten(sessionId) +
           ", model " + model + ", os " + systemVersion + ", network " + network;
}

std::string StaticInfo::Shorten(const std::string& id) {
    if (id.empty()) return "(none)";
    // Showing 6 of at most 8 characters would give away nearly the whole id, so a short one
    // becomes stars. With 9 characters, "abcdefghi" becomes "abcd...hi".
    if (id.size() <= 8) return std::string(id.size(), '*');
    return id.substr(0, 4) + "..." + id.substr(id.size() - 2);
}

}  // namespace Plexa
