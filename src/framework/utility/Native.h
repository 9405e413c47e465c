#pragma once

#include <string_view>

namespace Vantor::Utility {

struct Native {
    // Would open the store's review page; no platform here offers one, so it does nothing.
    static void GotoComment(std::string_view appId);
};

}  // namespace Vantor::Utility
