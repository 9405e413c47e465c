#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

using TweenDetail::Extras;
using TweenDetail::Kind;
using TweenDetail::kNoParent;
using TweenDetail::Record;
using TweenDetail::SequenceItem;

namespace {

constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;

TweenManager* g_current = nullptr;
uint32_t g_nextSerial = 1;

struct LiveManager {
    TweenManager* manager;
    uint32_t serial;
};

// Usually one entry (the application's manager); tests may add their own.
std::vector<LiveManager>& LiveManagers() {
    static std::vector<LiveManager> live;
    return live;
}

// Tolerance when comparing a clock reading (k / 60) with a time built from
// durations (decimal doubles, summed along a timeline): it absorbs rounding
// only, being far below a frame.
double Tolerance(double span) { return 1e-6 + span * 1e-9; }

// Keeps the frame walk's nesting count right even if a setter throws.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

int LoopCount(const Record& r) { return r.loops < 0 ? -1 : std::max(r.loops, 1); }

// The shorter signed turn from a to b, in (-180, 180].
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Writes the value at eased progress t to a property tween's target.
inline void WriteProperty(const Record& r, EngineObject& target, float t) {
    float v[4];
    for (int c = 0; c < r.size; ++c) v[c] = r.from[c] + (r.to[c] - r.from[c]) * t;
    r.property->write(target, v);
}

}  // namespace

// --- set-up -----------------------------------------------------------------

TweenManager::TweenManager() : serial_(g_nextSerial++) { LiveManagers().push_back({this, serial_}); }

TweenManager::~TweenManager() {
    auto& live = LiveManagers();
    std::erase_if(live, [this](const LiveManager& m) { return m.manager == this; });
    if (g_current == this) g_current = nullptr;
}

TweenManager* TweenManager::Current() { return g_current; }

void TweenManager::SetCurrent(TweenManager* manager) { g_current = manager; }

TweenManager* TweenManager::Live(TweenManager* manager, uint32_t serial) {
    if (!manager) return nullptr;
    for (const LiveManager& m : LiveManagers()) {
        if (m.manager == manager) return m.serial == serial ? manager : nullptr;
    }
    return nullptr;
}

void TweenManager::SetTime(double now) { now_ = now; }

Record& TweenManager::Hot(uint32_t index) const { return hot_[index >> kChunkBits][index & (kChunkSize - 1)]; }

Extras& TweenManager::Cold(uint32_t index) const { return cold_[index >> kChunkBits][index & (kChunkSize - 1)]; }

Record* TweenManager::Find(const TweenHandle& handle) const {
    if (handle.manager_ != this || handle.generation_ == 0 || handle.index_ >= slotCount_) return nullptr;
    Record& r = Hot(handle.index_);
    if (!r.alive || r.generation != handle.generation_) return nullptr;
    // A tween whose target is gone is over, even before the next Update notices.
    if (r.target.generation != 0 && !EngineObject::Resolve(r.target)) return nullptr;
    return &r;
}

template <class H>
H TweenManager::HandleFor(uint32_t index) {
    return H(this, serial_, index, Hot(index).generation);
}

// --- starting tweens ----------------------------------------------------------

uint32_t TweenManager::Allocate(Kind kind, ObjectId target, float duration) {
    // Slots keep the capacity of their sequence and path vectors. Each kind
    // looks first where its own kind of storage waits, so warm storage is
    // reused instead of reallocated; a slot taken by another kind keeps its
    // capacity and returns to its list when released.
    std::vector<uint32_t>* order[3];
    switch (kind) {
        case Kind::Sequence: order[0] = &freeSequence_; order[1] = &freePlain_; order[2] = &freePath_; break;
        case Kind::Path: order[0] = &freePath_; order[1] = &freePlain_; order[2] = &freeSequence_; break;
        default: order[0] = &freePlain_; order[1] = &freePath_; order[2] = &freeSequence_; break;
    }
    uint32_t index = UINT32_MAX;
    for (std::vector<uint32_t>* list : order) {
        if (list->empty()) continue;
        index = list->back();
        list->pop_back();
        break;
    }
    if (index == UINT32_MAX) {
        index = slotCount_++;
        if ((index & (kChunkSize - 1)) == 0) {
            hot_.push_back(std::make_unique<Record[]>(kChunkSize));
            cold_.push_back(std::make_unique<Extras[]>(kChunkSize));
        }
    }
    Record& r = Hot(index);
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.kind = kind;
    r.target = target;
    r.alive = true;
    r.playing = true;
    r.startTime = now_;
    r.duration = TweenDetail::Seconds(duration);
    running_.push_back(index);
    return index;
}

Tween TweenManager::StartProperty(ObjectId target, const PropertyAccess* access, const float* to, float duration,
                                  bool angle, RotateMode mode) {
    if (!access || !EngineObject::Resolve(target)) return {};
    const uint32_t index = Allocate(Kind::Property, target, duration);
    Record& r = Hot(index);
    r.property = access;
    r.size = static_cast<uint8_t>(access->size);
    std::copy(to, to + access->size, r.to);
    r.angle = angle;
    r.rotate = mode;
    return HandleFor<Tween>(index);
}

Tween TweenManager::StartPath(ObjectId target, const PropertyAccess* position, std::span<const Vec3> waypoints,
                              float duration, const PathOptions& options, const PropertyAccess* orientation) {
    if (!position || !EngineObject::Resolve(target)) return {};
    const uint32_t index = Allocate(Kind::Path, target, duration);
    Record& r = Hot(index);
    r.property = position;
    r.orientation = orientation;
    r.size = 3;
    Extras& x = Cold(index);
    x.waypoints.assign(waypoints.begin(), waypoints.end());
    x.path = options;
    return HandleFor<Tween>(index);
}

template <class V>
Tween TweenManager::StartGeneric(Ref<EngineObject> owner, std::function<V()> get, std::function<void(V)> set, V to,
                                 float duration) {
    if (!get || !set) return {};
    const ObjectId id = owner.Id();
    if (id.generation != 0 && !owner) return {};  // the owner is already gone
    const uint32_t index = Allocate(Kind::Generic, id, duration);
    Record& r = Hot(index);
    r.size = TweenValue<V>::kSize;
    TweenValue<V>::Pack(to, r.to);
    Cold(index).generic = TweenDetail::Accessor<V>{std::move(get), std::move(set)};
    return HandleFor<Tween>(index);
}

Tween TweenManager::To(Ref<EngineObject> owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
    return StartGeneric<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenManager::To(Ref<EngineObject> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                       float duration) {
    return StartGeneric<Vec2>(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenManager::To(Ref<EngineObject> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                       float duration) {
    return StartGeneric<Vec3>(owner, std::move(get), std::move(set), to, duration);
}

Tween TweenManager::To(Ref<EngineObject> owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                       float duration) {
    return StartGeneric<Color>(owner, std::move(get), std::move(set), to, duration);
}

Sequence TweenManager::CreateSequence(Ref<EngineObject> owner) {
    const ObjectId id = owner.Id();
    if (id.generation != 0 && !owner) return {};
    const uint32_t index = Allocate(Kind::Sequence, id, 0.0f);
    Hot(index).ease = Ease::Linear;  // a timeline runs at the clock's pace
    return HandleFor<Sequence>(index);
}

bool TweenManager::Place(const Sequence& sequence, const TweenHandle& step, Placement placement, double time) {
    Record* seq = Find(sequence);
    Record* child = Find(step);
    if (!seq || !child || seq == child || seq->started || seq->parent != kNoParent) return false;
    if (child->parent != kNoParent || child->started) return false;
    const uint32_t seqIndex = sequence.index_;
    const uint32_t childIndex = step.index_;
    // An endless step would never let the timeline move on: it plays once.
    if (child->loops < 0) child->loops = 1;
    const double span = child->delay + child->duration * LoopCount(*child);
    Extras& x = Cold(seqIndex);
    double start = 0;
    switch (placement) {
        case Placement::Append: start = seq->duration; break;
        case Placement::Join: start = x.lastStart; break;
        case Placement::Insert: start = time; break;
    }
    x.items.push_back(SequenceItem{start, childIndex, child->generation, false, false, {}});
    x.lastStart = start;
    seq->duration = std::max(seq->duration, start + span);
    child->parent = seqIndex;
    compact_ = true;  // the step leaves the top-level list
    return true;
}

// --- the frame ----------------------------------------------------------------

// The case of nearly every tween in nearly every frame, kept free of calls the
// compiler cannot inline: a started value tween of one loop, neither waiting
// nor ending. Returns false for everything else (and for a tween whose target
// is gone), which then takes the full path through Advance.
inline bool TweenManager::StepInMidRun(uint32_t index, double elapsed) {
    const Record& r = Hot(index);
    if (!r.started || r.loops != 1 || (r.kind != Kind::Property && r.kind != Kind::Generic)) return false;
    const double tolerance = Tolerance(r.delay + r.duration);
    const double active = elapsed - r.delay;
    if (active < 0 || active >= r.duration - tolerance) return false;
    EngineObject* target = r.target.generation != 0 ? EngineObject::Resolve(r.target) : nullptr;
    if (!target && r.target.generation != 0) return false;
    // As in Advance, a hair past the start is the start.
    const double local = active < tolerance ? 0.0 : active;
    const float t = EaseValue(r.ease, static_cast<float>(local / r.duration));
    if (r.kind == Kind::Property) {
        WriteProperty(r, *target, t);
    } else {
        Write(index, target, t);
    }
    return true;
}

void TweenManager::Update() {
    if (depth_ > 0) return;
    Sweep();
    {
        DepthGuard guard(depth_);
        // Only the tweens alive when the walk begins are stepped: those
        // started by callbacks wait for the next Update (see the header).
        const size_t count = running_.size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t index = running_[i];
            const Record& r = Hot(index);
            if (!r.alive || !r.playing || r.parent != kNoParent) continue;
            const double elapsed = now_ - r.startTime;
            if (!StepInMidRun(index, elapsed)) Advance(index, elapsed);
        }
    }
    Sweep();
}

bool TweenManager::Advance(uint32_t index, double elapsed) {
    Record& r = Hot(index);
    const int loops = LoopCount(r);
    const double loopDuration = r.duration;
    const bool endless = loops < 0 && loopDuration > 0;  // an empty endless tween completes at once
    const double span = loopDuration * std::max(loops, 1);
    const double tolerance = Tolerance(r.delay + span);
    double active = elapsed - r.delay;
    if (!r.started && active < -tolerance) return false;  // still waiting out the delay

    EngineObject* target = nullptr;
    if (r.target.generation != 0) {
        target = EngineObject::Resolve(r.target);
        if (!target) {  // the owner is gone: end without a word
            MarkDead(index);
            return false;
        }
    }
    if (!r.started) {
        r.started = true;
        Begin(index, target);
    }
    if (active < 0) active = 0;
    if (!endless && active >= span - tolerance) return Finish(index, target);

    // Most tweens play once: they skip the loop arithmetic.
    const int64_t loop = loops == 1 || loopDuration <= 0
                             ? 0
                             : static_cast<int64_t>(std::floor((active + tolerance) / loopDuration));
    while (r.loopsDone < loop) {
        if (!CloseLoop(index, target)) return false;
    }
    double local = active - static_cast<double>(loop) * loopDuration;
    if (local < tolerance) local = 0;
    Apply(index, target, local, loop);
    return false;
}

bool TweenManager::CloseLoop(uint32_t index, EngineObject* target) {
    Record& r = Hot(index);
    const uint32_t generation = r.generation;
    if (r.kind == Kind::Sequence) {
        if (!DriveSequence(index, r.duration)) return false;
    } else {
        // OnStepComplete sees the loop's own end value (the next loop's
        // start is written right after).
        WriteEndpoint(index, target, r.loopType == LoopType::Yoyo && (r.loopsDone & 1));
    }
    ++r.loopsDone;
    Fire(Cold(index).onStepComplete);
    if (r.generation != generation) return false;
    if (r.kind == Kind::Sequence) Rewind(index);
    return true;
}

bool TweenManager::Finish(uint32_t index, EngineObject* target) {
    Record& r = Hot(index);
    const uint32_t generation = r.generation;
    const int loops = std::max(LoopCount(r), 1);
    while (r.loopsDone < loops - 1) {
        if (!CloseLoop(index, target)) return false;
    }
    if (r.kind == Kind::Sequence) {
        if (!DriveSequence(index, r.duration)) return false;
    } else {
        ApplyEnd(index, target);
    }
    if (r.generation != generation) return false;
    r.loopsDone = loops;
    Fire(Cold(index).onStepComplete);
    if (r.generation != generation) return false;
    Complete(index);
    return true;
}

void TweenManager::Complete(uint32_t index) {
    // A top-level tween reads inactive inside its own OnComplete; its storage
    // (and so the callback being run) lives on until the next sweep.
    if (Hot(index).parent == kNoParent) MarkDead(index);
    Fire(Cold(index).onComplete);
}

bool TweenManager::DriveSequence(uint32_t index, double time) {
    Record& r = Hot(index);
    const uint32_t generation = r.generation;
    Extras& x = Cold(index);
    const double tolerance = Tolerance(r.duration);
    // The steps cannot change here: a started sequence is locked.
    for (SequenceItem& item : x.items) {
        if (item.done || time + tolerance < item.start) continue;
        if (item.isCallback) {
            item.done = true;
            Fire(item.callback);
        } else if (Hot(item.index).generation != item.generation) {
            item.done = true;  // the step ended early (its target is gone)
        } else if (!StepInMidRun(item.index, time - item.start)) {
            const bool finished = Advance(item.index, time - item.start);
            if (finished || Hot(item.index).generation != item.generation) item.done = true;
        }
        if (r.generation != generation) return false;
    }
    return true;
}

void TweenManager::Rewind(uint32_t index) {
    for (SequenceItem& item : Cold(index).items) {
        item.done = false;
        if (item.isCallback || Hot(item.index).generation != item.generation) continue;
        Record& child = Hot(item.index);
        child.loopsDone = 0;
        if (child.kind == Kind::Sequence) Rewind(item.index);
    }
}

void TweenManager::Begin(uint32_t index, EngineObject* target) {
    Record& r = Hot(index);
    switch (r.kind) {
        case Kind::Property:
            r.property->read(*target, r.from);
            if (r.angle && r.rotate == RotateMode::Shortest) {
                // Start from the equivalent angle that lies the short way from
                // the target, so the end value is exactly the one asked for.
                r.from[0] = r.to[0] - ShortestTurn(r.from[0], r.to[0]);
            }
            break;
        case Kind::Generic:
            std::visit(
                [&r](auto& accessor) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>) {
                        using V = std::decay_t<decltype(accessor.get())>;
                        TweenValue<V>::Pack(accessor.get(), r.from);
                    }
                },
                Cold(index).generic);
            break;
        case Kind::Path: {
            Extras& x = Cold(index);
            float start[4]{};
            r.property->read(*target, start);
            x.curve.Build(TweenValue<Vec3>::Unpack(start), x.waypoints, x.path.type, x.path.closed,
                          x.path.resolution);
            break;
        }
        case Kind::Sequence:
            break;
    }
}

void TweenManager::Apply(uint32_t index, EngineObject* target, double local, int64_t loop) {
    Record& r = Hot(index);
    if (r.kind == Kind::Sequence) {
        DriveSequence(index, local);
        return;
    }
    double u = r.duration > 0 ? std::min(local / r.duration, 1.0) : 1.0;
    if (r.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0 - u;
    Write(index, target, EaseValue(r.ease, static_cast<float>(u)));
}

void TweenManager::ApplyEnd(uint32_t index, EngineObject* target) {
    const Record& r = Hot(index);
    // A yoyo with an even number of loops ends where it began.
    WriteEndpoint(index, target, r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0);
}

void TweenManager::WriteEndpoint(uint32_t index, EngineObject* target, bool atStart) {
    Record& r = Hot(index);
    if (r.kind == Kind::Path) {
        const Extras& x = Cold(index);
        float p[4]{};
        TweenValue<Vec3>::Pack(atStart ? x.curve.Start() : x.curve.End(), p);
        r.property->write(*target, p);
        Orient(index, *target, atStart ? 0.0f : 1.0f);
        return;
    }
    const float* value = atStart ? r.from : r.to;
    if (r.kind == Kind::Property) {
        r.property->write(*target, value);
    } else {
        std::visit(
            [value](auto& accessor) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>) {
                    using V = std::decay_t<decltype(accessor.get())>;
                    accessor.set(TweenValue<V>::Unpack(value));
                }
            },
            Cold(index).generic);
    }
}

void TweenManager::Write(uint32_t index, EngineObject* target, float t) {
    Record& r = Hot(index);
    float v[4];
    switch (r.kind) {
        case Kind::Property:
            WriteProperty(r, *target, t);
            break;
        case Kind::Generic:
            for (int c = 0; c < r.size; ++c) v[c] = r.from[c] + (r.to[c] - r.from[c]) * t;
            std::visit(
                [&v](auto& accessor) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>) {
                        using V = std::decay_t<decltype(accessor.get())>;
                        accessor.set(TweenValue<V>::Unpack(v));
                    }
                },
                Cold(index).generic);
            break;
        case Kind::Path:
            TweenValue<Vec3>::Pack(Cold(index).curve.PointAt(t), v);
            r.property->write(*target, v);
            Orient(index, *target, t);
            break;
        case Kind::Sequence:
            break;
    }
}

void TweenManager::Orient(uint32_t index, EngineObject& mover, float t) {
    const Record& r = Hot(index);
    if (!r.orientation) return;
    // At the very end the direction is taken just before it, where the
    // curve still has one; a standstill keeps the last heading.
    const Vec3 direction = Cold(index).curve.DirectionAt(std::min(t, 0.9999f));
    if (direction.xy().Length() <= 1e-6f) return;
    const float degrees = std::atan2(direction.y, direction.x) * kRadToDeg;
    r.orientation->write(mover, &degrees);
}

void TweenManager::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A throwing callback must not leave the walk half done.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("tween callback threw an unknown exception");
    }
}

// --- control ------------------------------------------------------------------

void TweenManager::Kill(uint32_t index, bool complete) {
    if (Hot(index).parent != kNoParent) return;  // played by its sequence
    if (complete) {
        CompleteNow(index);
    } else {
        MarkDead(index);
    }
}

void TweenManager::CompleteNow(uint32_t index) {
    Record& r = Hot(index);
    if (!r.alive) return;
    const uint32_t generation = r.generation;
    DepthGuard guard(depth_);
    EngineObject* target = r.target.generation != 0 ? EngineObject::Resolve(r.target) : nullptr;
    if (r.target.generation != 0 && !target) {
        MarkDead(index);
    } else {
        if (!r.started) {
            r.started = true;
            Begin(index, target);
        }
        bool finished = true;
        if (r.kind == Kind::Sequence) {
            finished = DriveSequence(index, r.duration);
        } else {
            ApplyEnd(index, target);
        }
        if (finished && r.generation == generation) Complete(index);
    }
}

void TweenManager::MarkDead(uint32_t index) {
    Record& r = Hot(index);
    if (!r.alive) return;
    r.alive = false;
    if (++r.generation == 0) r.generation = 1;
    dead_.push_back(index);
    compact_ = true;
    if (r.kind != Kind::Sequence) return;
    for (const SequenceItem& item : Cold(index).items) {
        if (!item.isCallback && Hot(item.index).generation == item.generation) MarkDead(item.index);
    }
}

void TweenManager::Pause(uint32_t index) {
    Record& r = Hot(index);
    if (r.parent != kNoParent || !r.playing) return;
    r.playing = false;
    r.pausedElapsed = now_ - r.startTime;
}

void TweenManager::Play(uint32_t index) {
    Record& r = Hot(index);
    if (r.parent != kNoParent || r.playing) return;
    r.playing = true;
    r.startTime = now_ - r.pausedElapsed;
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    if (target.generation == 0) return 0;
    int killed = 0;
    // Completing may start new tweens; those are not looked at.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = running_[i];
        const Record& r = Hot(index);
        if (!r.alive || r.parent != kNoParent || !(r.target == target)) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (uint32_t index : running_) {
        if (Hot(index).parent == kNoParent) MarkDead(index);
    }
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (uint32_t index : running_) {
        const Record& r = Hot(index);
        if (r.alive && r.parent == kNoParent) ++count;
    }
    return count;
}

void TweenManager::Sweep() {
    // Most frames nothing ended: then there is nothing to walk.
    if (dead_.empty() && !compact_) return;
    DepthGuard guard(depth_);  // an Update from a destructor below does nothing
    compact_ = false;
    std::erase_if(running_, [this](uint32_t index) {
        const Record& r = Hot(index);
        return !r.alive || r.parent != kNoParent;
    });
    // Releasing storage destroys callbacks, whose captures may kill tweens
    // in turn; those land in dead_ for the next sweep.
    releasing_.swap(dead_);
    for (uint32_t index : releasing_) {
        Extras& x = Cold(index);
        std::vector<uint32_t>& list =
            x.items.capacity() > 0 ? freeSequence_ : x.waypoints.capacity() > 0 ? freePath_ : freePlain_;
        x.onComplete = nullptr;
        x.onStepComplete = nullptr;
        x.generic = std::monostate{};
        x.items.clear();
        x.lastStart = 0;
        x.waypoints.clear();
        list.push_back(index);
    }
    releasing_.clear();
}

}  // namespace Engine
