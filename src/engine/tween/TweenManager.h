#pragma once
// Runs every tween and sequence of one application. The frame driver sets the
// time once per frame (SetTime, right after the clock advances) and steps all
// tweens in its tween stage (Update). Shortcuts such as Tweens::LocalMoveTo
// start their tweens on TweenManager::Current().
//
// Timing. A tween started at manager time t0 has elapsed = now - t0 at each
// Update (never a sum of frame deltas); it completes at the first Update where
// elapsed >= delay + loops * duration (within a rounding tolerance of about a
// microsecond) and then holds exactly its end value. Float durations count as
// the decimal they were written as (0.3f is 0.3 s), so loop ends and sequence
// places stay on their frames however long a tween loops. With the fixed 60 fps
// clock a 3.6 s tween started before frame 1 completes at frame 216, one
// started during frame k at frame k + 216.
//
// Ownership. Every tween is bound to the engine object it animates (or, for
// getter/setter tweens, the owner given): when that object is destroyed the
// tween ends silently, without further setter calls or callbacks.
//
// Changes during Update (callbacks may start and kill tweens, their own
// included):
//  - a tween started during Update is first advanced on the next Update; its
//    clock still starts at the current time, so its timing is unaffected;
//  - a tween killed during Update stops at once: it gets no further setter
//    calls or callbacks, even later in the same walk;
//  - storage of ended tweens is recycled after the walk (and before the next
//    one), so a callback may safely be running while its tween dies.
// Update called from inside a tween callback does nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenProperty.h"

namespace Engine {

namespace TweenDetail {
struct Record;
struct Extras;
enum class Kind : uint8_t;
}  // namespace TweenDetail

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager shortcuts start their tweens on (the application's), or nullptr.
    static TweenManager* Current();
    static void SetCurrent(TweenManager* manager);

    // The time of the current frame in seconds (from the frame clock).
    void SetTime(double now);
    double Now() const { return now_; }
    // Advances every playing tween to the current time.
    void Update();

    // Tweens property of target from its value at the start to `to`.
    template <class T, class V>
    Tween To(std::type_identity_t<T>& target, TweenProperty<T, V> property, std::type_identity_t<V> to,
             float duration) {
        float packed[4]{};
        TweenValue<V>::Pack(to, packed);
        return StartProperty(target.Id(), property.access, packed, duration, false, RotateMode::Full);
    }

    // Tweens an angle in degrees, the shorter way round or the whole difference.
    template <class T>
    Tween RotateTo(std::type_identity_t<T>& target, TweenProperty<T, float> angle, float toDegrees, float duration,
                   RotateMode mode) {
        return StartProperty(target.Id(), angle.access, &toDegrees, duration, true, mode);
    }

    // Moves position of target along a path from where it is at the start
    // through the waypoints. With options.orientToPath, `orientation` (a z
    // angle in degrees) follows the direction of travel: 0 when moving along +x.
    template <class T>
    Tween PathTo(std::type_identity_t<T>& target, TweenProperty<T, Vec3> position, std::span<const Vec3> waypoints,
                 float duration, const PathOptions& options = {}, TweenProperty<T, float> orientation = {}) {
        return StartPath(target.Id(), position.access, waypoints, duration, options,
                         options.orientToPath ? orientation.access : nullptr);
    }

    // Tweens a value reached through a getter and a setter, from the getter's
    // value at the start to `to`. The tween ends silently when owner is
    // destroyed; an empty owner binds it to nothing. Small captures (a pointer
    // or two) do not allocate.
    Tween To(Ref<EngineObject> owner, std::function<float()> get, std::function<void(float)> set, float to,
             float duration);
    Tween To(Ref<EngineObject> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
             float duration);
    Tween To(Ref<EngineObject> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
             float duration);
    Tween To(Ref<EngineObject> owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
             float duration);

    // An empty sequence, playing from now; an owner ends it silently when destroyed.
    Sequence CreateSequence(Ref<EngineObject> owner = nullptr);

    // Kills every tween and sequence whose target (the tweened object, or
    // the owner of a getter/setter tween or sequence) is `target`; with
    // complete each first jumps to its end. Returns how many were killed.
    int KillTarget(ObjectId target, bool complete = false);
    // Kills every tween, without completing.
    void KillAll();

    // Tweens and sequences currently alive, steps inside sequences excluded.
    size_t ActiveCount() const;

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;

    enum class Placement { Append, Join, Insert };

    TweenDetail::Record& Hot(uint32_t index) const;
    TweenDetail::Extras& Cold(uint32_t index) const;
    // The live record a handle names, or nullptr.
    TweenDetail::Record* Find(const TweenHandle& handle) const;
    static TweenManager* Live(TweenManager* manager, uint32_t serial);

    uint32_t Allocate(TweenDetail::Kind kind, ObjectId target, float duration);
    template <class H>
    H HandleFor(uint32_t index);
    Tween StartProperty(ObjectId target, const PropertyAccess* access, const float* to, float duration, bool angle,
                        RotateMode mode);
    Tween StartPath(ObjectId target, const PropertyAccess* position, std::span<const Vec3> waypoints,
                    float duration, const PathOptions& options, const PropertyAccess* orientation);
    template <class V>
    Tween StartGeneric(Ref<EngineObject> owner, std::function<V()> get, std::function<void(V)> set, V to,
                       float duration);

    // The frame walk. StepInMidRun is the fast path of Advance, which returns
    // true when the tween finished; the others return false once the record
    // was killed.
    bool StepInMidRun(uint32_t index, double elapsed);
    bool Advance(uint32_t index, double elapsed);
    bool CloseLoop(uint32_t index, EngineObject* target);
    bool Finish(uint32_t index, EngineObject* target);
    bool DriveSequence(uint32_t index, double time);
    void Complete(uint32_t index);
    void Begin(uint32_t index, EngineObject* target);
    void Apply(uint32_t index, EngineObject* target, double local, int64_t loop);
    void ApplyEnd(uint32_t index, EngineObject* target);
    void WriteEndpoint(uint32_t index, EngineObject* target, bool atStart);
    void Write(uint32_t index, EngineObject* target, float t);
    void Orient(uint32_t index, EngineObject& mover, float t);
    void Rewind(uint32_t index);
    void Fire(const std::function<void()>& callback);

    // Control behind the handles.
    void Kill(uint32_t index, bool complete);
    void CompleteNow(uint32_t index);
    void MarkDead(uint32_t index);
    void Pause(uint32_t index);
    void Play(uint32_t index);
    bool Place(const Sequence& sequence, const TweenHandle& step, Placement placement, double time);
    void Sweep();

    std::vector<std::unique_ptr<TweenDetail::Record[]>> hot_;
    std::vector<std::unique_ptr<TweenDetail::Extras[]>> cold_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> running_;        // top-level records in start order
    std::vector<uint32_t> freePlain_;      // recycled slots
    std::vector<uint32_t> freePath_;       // recycled slots with path storage to reuse
    std::vector<uint32_t> freeSequence_;   // recycled slots with sequence storage to reuse
    std::vector<uint32_t> dead_;           // ended since the last sweep
    std::vector<uint32_t> releasing_;
    double now_ = 0;
    int depth_ = 0;  // > 0 while tweens are being stepped or completed
    bool compact_ = false;  // running_ holds ended or nested records
    uint32_t serial_;
};

}  // namespace Engine
