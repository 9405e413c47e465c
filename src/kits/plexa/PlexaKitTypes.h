#pragma once
// Small value types of the ads kit.

#include <cstdint>
#include <string>

namespace Plexa {

enum class BannerPos : std::int32_t { TOP = 0, BOTTOM = 1 };

enum class LoadingStatus : std::int32_t { LOADING = 0, SUCCESS = 1, FAILED = 2, UNKNOW = 3 };
// "LOADING", "SUCCESS", "FAILED" or "UNKNOW".
const char* LoadingStatusName(LoadingStatus status);

// Where the kit runs: in the editor the mediation and attribution services
// are not started; on a device (Organic) they are.
enum class EditorChannel : std::int32_t { Editor = 0, Organic = 1 };
const char* EditorChannelName(EditorChannel channel);

// What the attribution service says brought the install.
struct AttributionInfo {
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string createive;
};

}  // namespace Plexa
