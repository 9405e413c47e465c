#pragma once
// How long a test waits on another thread (an HTTP answer, a server's
// handler, a worker) before it gives up. Every such wait ends as soon as its
// condition holds; this bound is only reached by a hang. A loaded two-core
// machine or a sanitizer build can take seconds for what a quiet machine does
// in a millisecond, so no wait may be tighter than this.

#include <chrono>

namespace TestSupport {

inline constexpr std::chrono::seconds kHangLimit{60};

}  // namespace TestSupport
