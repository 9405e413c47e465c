#pragma once

#include <cstdint>

namespace Vantor {

// What lies behind a new panel: nothing, an input-swallowing mask, or a mask
// whose click closes the panel.
enum class PanelMaskMode : int32_t {
    None = 0,
    Block = 1,
    ClickDisappear = 2,
};

// Name for log lines ("None", "Block", "ClickDisappear"; "Unknown" otherwise).
const char* PanelMaskModeName(PanelMaskMode mode);

}  // namespace Vantor
