#include "framework/utility/Native.h"

namespace Vantor::Utility {

void Native::GotoComment(std::string_view /*appId*/) {}

}  // namespace Vantor::Utility
