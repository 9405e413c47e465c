#pragma once
// The device and session record of the ads kit: who the device is, which
// build runs and how it is connected. Made once per run when the kit's
// configuration is read; every analytics batch carries its non-empty fields,
// and the cash-reward kit starts from it. Main thread only.

#include <string>

namespace Plexa {

class StaticInfo {
public:
    // Fills every field from the device (the network is read now, once).
    StaticInfo(std::string gameName, std::string attrid);

    // Given by the kit.
    const std::string gameName;
    // The app's package identifier.
    const std::string pn;
    // The build's version; empty when the device cannot tell.
    const std::string appVersion;
    // The device's unique identifier.
    const std::string deviceid;
    const std::string platform = "android";
    // The advertising id; empty when tracking is off or it cannot be read.
    std::string idfa;
    std::string uid;
    // deviceid + "_" + Unix seconds + "_" + a random number 0 to 99.
    std::string sessionId;
    const std::string idfv;
    // The platform's "android_id"; empty where there is none.
    const std::string android_id;
    // The attribution service's id of this device (given by the kit).
    const std::string attrid;
    // Not known on this platform.
    const std::string band;
    const std::string model;
    const std::string deviceName;
    const std::string systemVersion;
    // "wifi" on a local network, "4g" on a carrier's, "none" when unreachable.
    const std::string network;

    // The network name for a reachability, as the record writes it.
    static std::string NetworkName();
    // An id for a log line: its first 4 and last 2 characters.
    static std::string Shorten(const std::string& id);
    // The record as one log line, with the device, advertising and Android
    // ids (and the session id, which holds the device id) shortened.
    std::string ToLogText() const;
};

}  // namespace Plexa
