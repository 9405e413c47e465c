/*
 * Turns enum values into string literals for display; callers must not free the returned pointers.
 */
#include "kits/plexa/PlexaKitTypes.h"

namespace Plexa {

const char* LoadingStatusName(LoadingStatus status) {
    switch (status) {
        case LoadingStatus::LOADING: return "LOADING";
        case LoadingStatus::SUCCESS: return "SUCCESS";
        case LoadingStatus::FAILED: return "FAILED";
        case LoadingStatus::UNKNOW: return "UNKNOW";
    }
    // Reached only by a value outside the enum, such as 7 cast to LoadingStatus.
    return "UNKNOW";
}

const char* EditorChannelName(EditorChannel channel) {
    return channel == EditorChannel::Editor ? "Editor" : "Organic";
}

}  // namespace Plexa
