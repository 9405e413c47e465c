/*
 * Maps a mask mode to its fixed name; a value cast from outside the enum ends at "Unknown".
 */
#include "ui/manager/PanelMaskMode.h"

namespace Vantor {

const char* PanelMaskModeName(PanelMaskMode mode) {
    switch (mode) {
        case PanelMaskMode::None: return "None";
        case PanelMaskMode::Block: return "Block";
        case PanelMaskMode::ClickDisappear: return "ClickDisappear";
    }
    return "Unknown";
}

}  // namespace Vantor
