#pragma once
// The curve of a path move: the mover's start position followed by its
// waypoints, joined by straight lines or a Catmull-Rom spline, optionally
// closed back to the start. The curve is sampled once into a table of arc
// lengths so that progress along it runs at constant speed.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class PathType : uint8_t {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

// How a path move shapes its curve.
struct PathOptions {
    PathType type = PathType::Linear;
    bool closed = false;     // return to the start position at the end
    int resolution = 10;     // length samples per curved segment
    bool orientToPath = false;  // turn the mover's z rotation with its direction of travel
};

class PathCurve {
public:
    // Rebuilds the curve from start through the waypoints (reusing storage).
    // Consecutive points closer than 1e-6 are merged.
    void Build(Vec3 start, std::span<const Vec3> waypoints, PathType type, bool closed, int resolution);

    // The point at fraction t of the length (t in [0, 1]).
    Vec3 PointAt(float t) const;
    // The direction of travel at fraction t (not normalised; zero where the
    // curve stands still).
    Vec3 DirectionAt(float t) const;
    // The exact end: the last waypoint, or the start when closed.
    Vec3 End() const { return points_.empty() ? Vec3{} : points_.back(); }
    Vec3 Start() const { return points_.empty() ? Vec3{} : points_.front(); }
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    size_t SegmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }

private:
    // Segment and local parameter u in [0, 1] for fraction t of the length.
    void Locate(float t, size_t& segment, float& u) const;
    Vec3 Evaluate(size_t segment, float u) const;
    Vec3 Derivative(size_t segment, float u) const;
    // Point i of the extended sequence used for the spline's outer handles.
    Vec3 Control(std::ptrdiff_t i) const;

    std::vector<Vec3> points_;    // start, waypoints, and the start again when closed
    std::vector<float> lengths_;  // arc length at each sample, from 0
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    int samplesPerSegment_ = 1;
};

}  // namespace Engine
