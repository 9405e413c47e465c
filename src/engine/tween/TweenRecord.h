#pragma once
// The manager's storage for one tween (internal to the tween module). The
// fields the per-frame walk reads sit in Record; callbacks, generic accessors,
// sequence steps and path data sit in a parallel Extras so the walk stays in
// as few cache lines as possible.

#include <charconv>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenProperty.h"

namespace Engine::TweenDetail {

enum class Kind : uint8_t {
    Property,  // a PropertyAccess on the target
    Generic,   // a getter and setter pair
    Path,      // a position along a PathCurve
    Sequence,  // a timeline of other records
};

inline constexpr uint32_t kNoParent = UINT32_MAX;

// A time given as a float, as the decimal the caller wrote (0.3f becomes the
// double 0.3, not 0.300000012), never negative. Loop ends and timeline
// places then stay on the frames they name however many loops have run.
inline double Seconds(float seconds) {
    if (!(seconds > 0)) return 0;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double exact = seconds;
    std::from_chars(text, written.ptr, exact);
    return exact;
}

// Two whole cache lines: the walk touches both for every tween.
struct alignas(64) Record {
    uint32_t generation = 1;      // moves on when the tween ends; 0 is never used
    uint32_t parent = kNoParent;  // the sequence playing this record
    ObjectId target;              // owner and kill key; generation 0 = unbound
    Kind kind = Kind::Property;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotate = RotateMode::Full;
    bool angle = false;    // an angle tween (rotate applies)
    bool alive = false;
    bool playing = false;
    bool started = false;  // start value read
    uint8_t size = 0;      // floats in from / to
    int32_t loops = 1;     // -1: forever
    int32_t loopsDone = 0;
    double startTime = 0;      // manager time at creation (top level)
    double pausedElapsed = 0;  // elapsed time when paused
    double delay = 0;
    double duration = 0;       // one loop; a sequence's whole timeline
    const PropertyAccess* property = nullptr;     // value, or position for paths
    const PropertyAccess* orientation = nullptr;  // z angle turned along a path
    float from[4]{};
    float to[4]{};
};

template <class V>
struct Accessor {
    std::function<V()> get;
    std::function<void(V)> set;
};

using GenericAccess = std::variant<std::monostate, Accessor<float>, Accessor<Vec2>, Accessor<Vec3>, Accessor<Color>>;

struct SequenceItem {
    double start = 0;
    uint32_t index = 0;  // the step's record, unless a callback
    uint32_t generation = 0;
    bool isCallback = false;
    bool done = false;  // finished in the current loop
    std::function<void()> callback;
};

struct Extras {
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    GenericAccess generic;
    std::vector<SequenceItem> items;
    double lastStart = 0;  // where Join places a step
    std::vector<Vec3> waypoints;
    PathOptions path;
    PathCurve curve;
};

}  // namespace Engine::TweenDetail
