// Pause, play, kill, handles, owners, and callbacks that change the tween set.

#include <memory>
#include <stdexcept>

#include "TweenTestSupport.h"

using namespace Engine;
using TweenTest::Dial;
using TweenTest::TweenFixture;

namespace {

using TweenControlTest = TweenFixture;

// A plain kill leaves the value where it was, and a completing kill writes the end value and
// reports completion. Either way the handle goes inactive at once, without waiting for the next
// update.
TEST_F(TweenControlTest, KillStopsWhereItIsOrCompletesToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "kill");
        dial.value = 0;
        int done = 0;
        Tween t = tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
        // Frames are counted relatively because the second pass starts later on the same clock. 30
        // of 60 frames on a linear ease give 5.
        Frames(30);
        t.Kill(complete);
        const float expected = complete ? 10.0f : 5.0f;
        EXPECT_FLOAT_EQ(dial.value, expected);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.IsPlaying());
        // In the plain pass this asks a dead tween to complete; the value has to stay at 5 and the
        // callback has to stay silent.
        t.Kill(true);  // a second kill does nothing
        Frames(60);
        EXPECT_FLOAT_EQ(dial.value, expected);
        EXPECT_EQ(done, complete ? 1 : 0);
    }
}

// The sequence loops without end, so completing it cannot mean playing out its loops. It is taken
// to the end of the current cycle instead.
TEST_F(TweenControlTest, KillCompletingASequenceFinishesItsRemainingSteps) {
    std::vector<int64_t> stepDone, callbacks, done;
    Sequence seq = tweens.CreateSequence()
                       .Append(tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f).OnComplete(NoteFrame(stepDone)))
                       .Append(tweens.RotateTo(dial, TweenTest::kAngle, 45.0f, 1.0f, RotateMode::Full))
                       .AppendCallback(NoteFrame(callbacks))
                       .SetLoops(-1)
                       .OnComplete(NoteFrame(done));
    RunTo(20);
    // At frame 20 the first step is a third done and the second has not begun. Both reach their
    // ends, and the step's completion, the placed callback and the sequence's own completion run
    // inside this call, so they all note frame 20.
    seq.Kill(true);
    EXPECT_EQ(dial.value, 10.0f);
    EXPECT_EQ(dial.angle, 45.0f);
    EXPECT_EQ(stepDone, std::vector<int64_t>{20});
    EXPECT_EQ(callbacks, std::vector<int64_t>{20});
    EXPECT_EQ(done, std::vector<int64_t>{20});
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenControlTest, StaleHandlesStayInactiveWhenTheirSlotIsReused) {
    Tween first = tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f);
    first.Kill();
    Step();  // the slot is recycled
    Tween second = tweens.To(dial, TweenTest::kValue, 20.0f, 1.0f);
    EXPECT_FALSE(first.IsActive());
    first.Pause();
    first.Kill();
    // Had these calls reached the second tween, it would loop forever and fail the test at its
    // first end. On a stale handle they are ignored.
    first.SetLoops(-1).OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // The second tween was started at frame 1, so its 60 frames end at 61.
    RunTo(61);
    EXPECT_EQ(dial.value, 20.0f);
    EXPECT_FALSE(second.IsActive());

    // Declared outside the block so that the handle outlives the manager that issued it.
    Tween orphan;
    {
        TweenManager local;
        orphan = local.To(dial, TweenTest::kValue, 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());  // its manager is gone
    orphan.Kill(true);
    EXPECT_FALSE(Tween{}.IsActive());
}

// 30 frames of play, 30 of pause and 30 more of play put the end at frame 90. The pause shifts the
// clock instead of letting the value jump ahead on resume.
TEST_F(TweenControlTest, PauseHoldsTheValueAndPlayResumesFromThere) {
    std::vector<int64_t> done;
    Tween t = tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(NoteFrame(done));
    RunTo(30);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    RunTo(60);
    EXPECT_FLOAT_EQ(dial.value, 5.0f);
    t.PlayForward();
    EXPECT_TRUE(t.IsPlaying());
    RunTo(75);
    EXPECT_FLOAT_EQ(dial.value, 7.5f);
    RunTo(100);
    EXPECT_EQ(done, std::vector<int64_t>{90});
}

TEST_F(TweenControlTest, KillTargetStopsOnlyThatObjectsTweens) {
    Dial other;
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "plain");
        dial.value = dial.angle = other.value = 0;
        int done = 0;
        tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f).OnComplete([&] { ++done; });
        tweens.RotateTo(dial, TweenTest::kAngle, 90.0f, 1.0f, RotateMode::Full);
        // This sequence animates nothing, but it was created with the dial as its owner, so it is
        // the third one the kill counts.
        tweens.CreateSequence(&dial).AppendInterval(1.0f);
        Tween kept = tweens.To(other, TweenTest::kValue, 10.0f, 2.0f);
        Frames(10);
        // The ease is left at its default here, so the values are read at the moment of the kill
        // rather than worked out.
        const float valueThen = dial.value, angleThen = dial.angle;
        EXPECT_EQ(tweens.KillTarget(dial.Id(), complete), 3);
        EXPECT_EQ(tweens.ActiveCount(), 1u);
        Frames(70);
        EXPECT_EQ(dial.value, complete ? 10.0f : valueThen);
        EXPECT_EQ(dial.angle, complete ? 90.0f : angleThen);
        EXPECT_EQ(done, complete ? 1 : 0);
        EXPECT_TRUE(kept.IsActive());
        // It lasts 120 frames and has run 80, so left alone it would still be active in the second
        // pass and upset the count of 1.
        kept.Kill();
    }
}

// Destroying an object in mid-run ends whatever it owns without calling back, whether it is
// tweened directly, merely named as owner, or the owner of a sequence.
TEST_F(TweenControlTest, DestroyedOwnerEndsItsTweensSilently) {
    auto owner = std::make_unique<Dial>();
    auto partner = std::make_unique<Dial>();
    int callbacks = 0;
    float generic = 0;
    auto count = [&] { ++callbacks; };
    Tween direct = tweens.To(*owner, TweenTest::kValue, 10.0f, 1.0f).OnComplete(count).OnStepComplete(count);
    // This tween writes a local variable and not the object; its lifetime is tied to the object by
    // the first argument alone.
    Tween bound = tweens.To(owner.get(), [&] { return generic; }, [&](float v) { generic = v; }, 1.0f, 1.0f)
                      .OnComplete(count);
    Sequence owned = tweens.CreateSequence(owner.get()).AppendInterval(1.0f).OnComplete(count);
    // A sequence not owned by it only loses the step on it.
    std::vector<int64_t> seqDone;
    // The step on the destroyed object stops writing but keeps its place in time. The partner's
    // step still starts at 1 s, and the sequence completes at 2 s, frame 120.
    tweens.CreateSequence()
                          .Append(tweens.To(*owner, TweenTest::kPosition, Vec3{1, 1, 1}, 1.0f).OnComplete(count))
                          .Append(tweens.To(*partner, TweenTest::kValue, 3.0f, 1.0f))
                          .OnComplete(NoteFrame(seqDone));
    RunTo(30);
    const float genericThen = generic;
    const int writesThen = owner->writes;
    // The reference is taken while the object still exists, so that a dead owner can be handed in
    // at the end.
    const Ref<EngineObject> gone(owner.get());
    owner.reset();
    Dial reused;  // may take the freed object slot; it must not be written
    RunTo(130);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(generic, genericThen);
    EXPECT_EQ(reused.writes, 0);
    EXPECT_FALSE(direct.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(partner->value, 3.0f);
    EXPECT_EQ(seqDone, std::vector<int64_t>{120});
    // Shows that the tweens had really been writing before the object went away, so the silence
    // afterwards means something.
    EXPECT_GT(writesThen, 0);
    // Starting on an owner that is already gone gives an empty handle.
    EXPECT_FALSE(tweens.CreateSequence(gone).IsActive());
}

TEST_F(TweenControlTest, CallbacksMayKillTheirOwnTween) {
    // A looping tween that stops itself at the end of its first loop.
    std::vector<int64_t> steps;
    // The callback captures the handle by reference, so the variable has to exist before the tween
    // is made and be assigned before the first loop ends.
    Tween looping;
    looping = tweens.To(dial, TweenTest::kValue, 10.0f, 1.0f).SetLoops(-1).OnStepComplete([&] {
        steps.push_back(frame);
        looping.Kill();
    });
    // A sequence whose callback kills it before its second step.
    Dial second;
    int done = 0;
    Sequence seq;
    // The kill runs at 0.5 s, from inside the sequence's own update. The step after it never
    // starts, so the angle stays 0 and no completion is reported.
    seq = tweens.CreateSequence()
              .Append(tweens.To(second, TweenTest::kValue, 1.0f, 0.5f))
              .AppendCallback([&] { seq.Kill(); })
              .Append(tweens.To(second, TweenTest::kAngle, 90.0f, 0.5f))
              .OnComplete([&] { ++done; });
    RunTo(200);
    EXPECT_EQ(steps, std::vector<int64_t>{60});
    EXPECT_FALSE(looping.IsActive());
    EXPECT_EQ(dial.value, 10.0f);  // the loop's end, seen by the callback
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_EQ(second.angle, 0.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Tweens are stepped in the order they were created, and a callback may change the set during that
// walk. One killed there misses its turn in the same update, and one started there waits for the
// next.
TEST_F(TweenControlTest, CallbackStartsATweenThatFirstMovesOnTheNextUpdate) {
    Dial later;
    std::vector<int64_t> done;
    int64_t firstWrite = -1;
    Tween victim;
    tweens.To(dial, TweenTest::kValue, 1.0f, 1.0f).OnComplete([&] {
        // Killing a tween further along in the walk: it is not stepped again.
        victim.Kill();
        tweens.To(nullptr, [&] { return later.value; },
                  [&](float v) { if (firstWrite < 0) firstWrite = frame; later.value = v; }, 4.0f, 1.0f)
            .OnComplete(NoteFrame(done));
    });
    // The callback above already refers to this handle, which is still empty at that point and is
    // filled in here, well before frame 60.
    victim = tweens.To(later, TweenTest::kAngle, 50.0f, 10.0f);  // stepped after the first one
    RunTo(59);
    // The count is taken one frame before the kill. If it is unchanged at frame 60, the killed
    // tween was skipped in that very update.
    const int angleWrites = later.writes;
    RunTo(60);
    EXPECT_EQ(later.writes, angleWrites);
    EXPECT_EQ(firstWrite, -1);
    RunTo(200);
    EXPECT_EQ(firstWrite, 61);
    EXPECT_EQ(done, std::vector<int64_t>{120});  // its clock started at frame 60
    EXPECT_EQ(later.value, 4.0f);
}

// The throwing tween is stepped first, and the other one has its last step in the same update. It
// reaches 1 at frame 30 only if the exception is caught around the callback and the walk goes on.
TEST_F(TweenControlTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Dial other;
    tweens.To(dial, TweenTest::kValue, 1.0f, 0.5f).OnComplete([] { throw std::runtime_error("boom"); });
    tweens.To(other, TweenTest::kValue, 1.0f, 0.5f);
    RunTo(30);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(other.value, 1.0f);
    // The tween whose callback threw has been removed as well, so it cannot throw again on the
    // next update.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Step();  // Update runs again after the throw
}

}  // namespace
