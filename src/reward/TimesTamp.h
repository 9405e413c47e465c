#pragma once
#include <string>

namespace Brisa {

// The time endpoint's answer: {"timestamp": milliseconds since the Unix
// epoch}, as text or number.
struct TimesTamp {
    std::string timestamp;
};

}  // namespace Brisa
