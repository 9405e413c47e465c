/*
 * Draws afresh per request and keeps no count: rate 0 refuses all, 100 passes all.
 */
#include "kits/qel/EventWithRate.h"

#include "engine/core/Random.h"

namespace Qel {

std::string EventWithRate::Judge() {
    const int r = Engine::Random::Range(0, 100);
    if (r < rate) return {};
    return "block by rate " + std::to_string(r) + " " + std::to_string(rate);
}

}  // namespace Qel
