#pragma once

namespace Vantor {

// Layout direction of a selection bar.
enum class EExpandDir { Horizontal = 1, Vertical = 2, Grid = 3 };

}  // namespace Vantor
