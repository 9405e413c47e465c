#pragma once
// Where the kits talk to and the key they share with their server:
// "ServiceSettings.json" in the data folder, mode 0600 (it holds the secret).
//
//   {"configUrl": "http://host:8470/mulitConfigV2_1",
//    "submitUrl": "http://host:8470/submitV2_1",
//    "timeUrl": "http://host:8470/timestamp",
//    "trackUrl": "http://host:8470/logstores/sdklog/track",
//    "trackUrlChina": "http://host:8470/logstores/sdklog/track",
//    "secret": "16 characters..."}
//
// Every member is optional; a URL that is absent (or empty) takes the
// embedded server's value. A first start (no file, or one without a secret)
// writes a secret drawn from the secure random source. Nothing of it is
// written into code or a log line.

#include <string>

namespace Vantor {

// The endpoints and the secret the kits use in this run.
struct ServiceEndpoints {
    std::string configUrl;
    std::string submitUrl;
    std::string timeUrl;
    std::string trackUrl;
    std::string trackUrlChina;
    std::string secret;

    // No URLs: every kit request fails as it would offline.
    static ServiceEndpoints Offline(std::string secret);
    // All five URLs at one server's base ("http://127.0.0.1:8470", no trailing slash).
    static ServiceEndpoints AtServer(const std::string& baseUrl, std::string secret);
    // This one's URLs where they are set, the other's where they are empty.
    ServiceEndpoints Over(const ServiceEndpoints& defaults) const;
};

class ServiceSettings {
public:
    static constexpr const char* FileName = "ServiceSettings.json";
    static constexpr const char* ConfigPath = "/mulitConfigV2_1";
    static constexpr const char* SubmitPath = "/submitV2_1";
    static constexpr const char* TimePath = "/timestamp";
    static constexpr const char* TrackPath = "/logstores/sdklog/track";

    // Reads the file of the data folder. A missing file, or one without a
    // valid secret, gets a new secret (written with the file's other members
    // kept). A file that is not such JSON is logged and left as it is; this
    // run then uses a secret of its own, kept in memory.
    static ServiceEndpoints Load();

    // The endpoints of this run (empty until Use).
    static const ServiceEndpoints& Current();
    static void Use(ServiceEndpoints endpoints);
};

}  // namespace Vantor
