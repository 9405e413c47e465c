/*
 * Turns a list of points into a curve that can be sampled by distance. Build merges near-equal
 * neighbours and walks the segments once to fill a table of running lengths. PointAt and
 * DirectionAt use Locate to turn a fraction of the total length into a segment and a local
 * parameter, then hand these to Evaluate or Derivative. Queries read what the last Build left, so
 * changed waypoints need a new Build.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>

namespace Engine {
namespace {

bool SamePoint(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-6f; }

}  // namespace

void PathCurve::Build(Vec3 start, std::span<const Vec3> waypoints, PathType type, bool closed, int resolution) {
    type_ = type;
    points_.clear();
    points_.push_back(start);
    for (Vec3 p : waypoints) {
        // Compares with the last point kept, not the last one given, so a run of tiny steps still
        // adds a point once it has moved far enough.
        if (!SamePoint(p, points_.back())) points_.push_back(p);
    }
    closed_ = closed && points_.size() >= 2;
    if (closed_ && !SamePoint(points_.back(), start)) points_.push_back(start);
    if (closed_ && points_.size() < 3) closed_ = false;  // start -> start: nothing to close

    // Straight segments are measured exactly with one sample each.
    samplesPerSegment_ = type_ == PathType::Linear ? 1 : std::max(1, resolution);
    // Locate relies on this layout: one entry for the start plus samplesPerSegment_ for each
    // segment, so 3 segments at 10 samples give 31 entries.
    lengths_.clear();
    lengths_.push_back(0.0f);
    Vec3 previous = points_.front();
    for (size_t s = 0; s < SegmentCount(); ++s) {
        for (int j = 1; j <= samplesPerSegment_; ++j) {
            Vec3 p = Evaluate(s, static_cast<float>(j) / samplesPerSegment_);
            lengths_.push_back(lengths_.back() + Vec3::Distance(previous, p));
            previous = p;
        }
    }
}

void PathCurve::Locate(float t, size_t& segment, float& u) const {
    const size_t samples = lengths_.size() - 1;
    const float target = std::clamp(t, 0.0f, 1.0f) * lengths_.back();
    // The last sample whose length does not pass the target.
    size_t k = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), target) - lengths_.begin());
    // With one sample per segment, lengths 0, 1, 3 and t = 0.5, the target is 1.5, upper_bound
    // gives 2 and k becomes 1, so frac is 0.25. At t = 1 the search runs off the end, and the
    // clamp keeps k + 1 inside the table.
    k = std::clamp<size_t>(k, 1, samples) - 1;
    const float span = lengths_[k + 1] - lengths_[k];
    const float frac = span > 0 ? std::clamp((target - lengths_[k]) / span, 0.0f, 1.0f) : 0.0f;
    segment = k / samplesPerSegment_;
    u = (static_cast<float>(k % samplesPerSegment_) + frac) / samplesPerSegment_;
}

Vec3 PathCurve::PointAt(float t) const {
    if (SegmentCount() == 0) return Start();
    if (t >= 1.0f) return End();
    if (lengths_.back() <= 0) return Start();
    size_t segment;
    float u;
    Locate(t, segment, u);
    return Evaluate(segment, u);
}

Vec3 PathCurve::DirectionAt(float t) const {
    if (SegmentCount() == 0 || lengths_.back() <= 0) return {};
    size_t segment;
    float u;
    Locate(t, segment, u);
    return Derivative(segment, u);
}

Vec3 PathCurve::Control(std::ptrdiff_t i) const {
    const auto n = static_cast<std::ptrdiff_t>(points_.size());
    if (closed_) {
        const std::ptrdiff_t ring = n - 1;  // the last point repeats the first
        // Adding ring before the second % makes negative indices wrap: with 4 stored points, -1
        // maps to 2 and 4 maps to 1.
        return points_[static_cast<size_t>(((i % ring) + ring) % ring)];
    }
    // Open ends get mirrored handles so the curve leaves and arrives straight.
    if (i < 0) return points_[0] * 2.0f - points_[1];
    if (i >= n) return points_[n - 1] * 2.0f - points_[n - 2];
    return points_[static_cast<size_t>(i)];
}

Vec3 PathCurve::Evaluate(size_t segment, float u) const {
    if (type_ == PathType::Linear) return Vec3::Lerp(points_[segment], points_[segment + 1], u);
    const auto s = static_cast<std::ptrdiff_t>(segment);
    const Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

// The term-by-term derivative of Evaluate in u, so the two formulas must change together.
Vec3 PathCurve::Derivative(size_t segment, float u) const {
    if (type_ == PathType::Linear) return points_[segment + 1] - points_[segment];
    const auto s = static_cast<std::ptrdiff_t>(segment);
    const Vec3 p0 = Control(s - 1), p1 = Control(s), p2 = Control(s + 1), p3 = Control(s + 2);
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) * 0.5f;
}

}  // namespace Engine
