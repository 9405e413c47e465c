// Path curves and path moves: through the waypoints, at constant speed,
// closed back to the start, turned along the way.

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/tween/PathCurve.h"

using namespace Engine;
using TweenTest::TweenFixture;

namespace {

// The smallest distance from p to the curve, sampled finely.
float DistanceToCurve(const PathCurve& curve, Vec3 p, int samples = 20000) {
    float best = 1e30f;
    // The loop includes both ends, t = 0 and t = 1. The result can only overstate the true
    // distance, since the nearest point may lie between two samples.
    for (int i = 0; i <= samples; ++i) best = std::min(best, Vec3::Distance(curve.PointAt(i / float(samples)), p));
    return best;
}

// The same three waypoints are built as linear and Catmull-Rom, each open and closed, so the four
// combinations share one set of expectations.
TEST(PathCurveTest, CurvesPassThroughTheirPointsAtConstantSpeed) {
    const Vec3 start{0, 0, 0};
    const std::vector<Vec3> waypoints{{300, 0, 0}, {300, 100, 0}, {0, 200, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        for (bool closed : {false, true}) {
            SCOPED_TRACE(testing::Message() << (type == PathType::Linear ? "linear" : "catmull-rom")
                                            << (closed ? " closed" : " open"));
            PathCurve curve;
            curve.Build(start, waypoints, type, closed, 30);
            // Each waypoint ends one segment, and closing adds another from the last waypoint back
            // to the start: 3 open, 4 closed.
            EXPECT_EQ(curve.SegmentCount(), closed ? 4u : 3u);
            EXPECT_EQ(curve.PointAt(0), start);
            EXPECT_EQ(curve.End(), closed ? start : waypoints.back());
            EXPECT_EQ(curve.PointAt(1), curve.End());
            for (Vec3 w : waypoints) EXPECT_LT(DistanceToCurve(curve, w), 0.1f);
            // Equal steps of t cover equal lengths (each measured along the
            // curve in small chords, so corners do not shorten it).
            const int steps = 200, parts = 20;
            // For the open linear path this is about 716.23 / 200 = 3.58 units per step, and the
            // 5% tolerance below then allows about 0.18.
            const float expected = curve.Length() / steps;
            for (int i = 0; i < steps; ++i) {
                float arc = 0;
                for (int j = 0; j < parts; ++j) {
                    // Both values come from one running index over 4000 chords, so a chord starts
                    // at exactly the t where the previous one ended, and the last ends at 4000 /
                    // 4000 = 1. Adding up a small step instead would let rounding drift.
                    const float t0 = (i * parts + j) / float(steps * parts), t1 = (i * parts + j + 1) / float(steps * parts);
                    arc += Vec3::Distance(curve.PointAt(t0), curve.PointAt(t1));
                }
                ASSERT_NEAR(arc, expected, expected * 0.05f) << "step " << i;
            }
        }
    }
    // Straight segments are measured exactly: 300 + 100 + sqrt(300^2 + 100^2).
    PathCurve linear;
    linear.Build(start, waypoints, PathType::Linear, false, 30);
    EXPECT_NEAR(linear.Length(), 400.0f + std::sqrt(100000.0f), 1e-3f);
    // The first corner lies 300 units along, so t is about 300 / 716.23 = 0.419. Hitting it shows
    // that t measures length and not segments, where the corner would be at 1/3.
    EXPECT_NEAR(Vec3::Distance(linear.PointAt(300 / linear.Length()), waypoints[0]), 0.0f, 1e-3f);
}

TEST(PathCurveTest, RepeatedPointsAndEmptyPathsAreHarmless) {
    PathCurve curve;
    const Vec3 here{5, 5, 0};
    // All points coincide, so even the closing segment has no length and no segment remains. The
    // curve then stays at its start, and its direction is the zero vector instead of a division by
    // zero length.
    curve.Build(here, std::vector<Vec3>{here, here}, PathType::CatmullRom, true, 10);
    EXPECT_EQ(curve.SegmentCount(), 0u);
    EXPECT_EQ(curve.PointAt(0.5f), here);
    EXPECT_EQ(curve.DirectionAt(0.5f), Vec3{});
    // The first waypoint repeats the start and the last repeats the one before it. Just the step
    // from (5, 5) to (6, 5) is left.
    curve.Build(here, std::vector<Vec3>{here, {6, 5, 0}, {6, 5, 0}}, PathType::CatmullRom, false, 10);
    EXPECT_EQ(curve.SegmentCount(), 1u);
    EXPECT_EQ(curve.End(), (Vec3{6, 5, 0}));
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, ClosedCatmullRomLoopsBackToTheStartThroughEveryWaypoint) {
    dial.position = {100, 100, 0};
    const std::vector<Vec3> waypoints{{200, 100, 0}, {250, 200, 0}, {150, 300, 0}, {50, 200, 0}};
    std::vector<int64_t> done;
    PathOptions options;
    options.type = PathType::CatmullRom;
    options.closed = true;
    options.resolution = 30;
    tweens.PathTo(dial, TweenTest::kPosition, waypoints, 3.0f, options)
        .SetEase(Ease::Linear)
        .OnComplete(NoteFrame(done));
    std::vector<float> nearest(waypoints.size(), 1e30f);
    Vec3 previous = dial.position;
    float longestStep = 0;
    for (int i = 0; i < 180; ++i) {
        Step();
        for (size_t w = 0; w < waypoints.size(); ++w) {
            nearest[w] = std::min(nearest[w], Vec3::Distance(dial.position, waypoints[w]));
        }
        // The longest move in one frame becomes the tolerance below, so the check follows the real
        // speed of the curve rather than a guessed distance.
        longestStep = std::max(longestStep, Vec3::Distance(previous, dial.position));
        previous = dial.position;
    }
    // Each waypoint is passed within one frame's travel.
    for (size_t w = 0; w < waypoints.size(); ++w) EXPECT_LT(nearest[w], longestStep) << "waypoint " << w;
    // 3 seconds take 180 frames at 60 frames per second, and the single entry shows that
    // completion is reported once.
    EXPECT_EQ(done, std::vector<int64_t>{180});
    EXPECT_EQ(dial.position, (Vec3{100, 100, 0}));
}

TEST_F(PathTweenTest, OrientationFollowsTheDirectionOfTravel) {
    const std::vector<Vec3> waypoints{{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    PathOptions options;
    options.orientToPath = true;
    tweens.PathTo(dial, TweenTest::kPosition, waypoints, 3.0f, options, TweenTest::kAngle).SetEase(Ease::Linear);
    // The path is 300 units long and takes 180 frames. Frame 30 is therefore 50 units along, in
    // the middle of the first side, and frame 90 is 150 units along, halfway up the second. The
    // last row checks that the final direction is kept at the end.
    const struct {
        int64_t frame;
        Vec3 position;
        float angle;
    } checks[] = {{30, {50, 0, 0}, 0}, {90, {100, 50, 0}, 90}, {150, {50, 100, 0}, 180}, {180, {0, 100, 0}, 180}};
    for (const auto& c : checks) {
        RunTo(c.frame);
        EXPECT_NEAR(Vec3::Distance(dial.position, c.position), 0.0f, 1e-3f) << "frame " << c.frame;
        EXPECT_NEAR(dial.angle, c.angle, 1e-3f) << "frame " << c.frame;
    }
    // Without the option the angle is left alone.
    dial.angle = 7;
    options.orientToPath = false;
    tweens.PathTo(dial, TweenTest::kPosition, waypoints, 1.0f, options, TweenTest::kAngle);
    // The move lasts 60 frames, so 70 also covers its completion. The angle property is still
    // passed in; the option alone decides whether it is written.
    Frames(70);
    EXPECT_EQ(dial.angle, 7.0f);
}

}  // namespace
