/*
 * Maps each curve to a fixed string literal, so callers never free it, and anything else to "?".
 */
#include "engine/tween/Ease.h"

namespace Engine {

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::OutFlash: return "OutFlash";
    }
    return "?";
}

}  // namespace Engine
