#pragma once
// The mediation the ads kit runs on, as its events report it.

namespace Plexa {

struct PlexaKitMediation {
    static constexpr const char* TYPE = "max";
    static constexpr const char* VERSION = "v3-max-v20210629";
};

}  // namespace Plexa
