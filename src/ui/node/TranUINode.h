#pragma once
#include "ui/node/UINode.h"

namespace Vantor {

// A bare node for an object that is only moved, scaled or shown.
class TranUINode : public UINode {};

}  // namespace Vantor
