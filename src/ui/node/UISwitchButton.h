#pragma once
#include "ui/node/UINode.h"

namespace Vantor {

// A node for a switch-like button whose parts its owner drives itself.
class UISwitchButton : public UINode {};

}  // namespace Vantor
