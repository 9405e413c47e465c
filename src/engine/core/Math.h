/*
 * Provides the vector, colour, rectangle and transform values that engine code passes around by
 * copy. An Affine2D is built from position, rotation and scale, chained with operator*, applied to
 * points or directions, and undone with Inverse. Angles are degrees at the interface and become
 * radians just for the trigonometric calls. Equality throughout is exact float comparison, so
 * computed values that differ by rounding compare unequal.
 */
#pragma once
// Small value types shared by every engine module. Positions are in layout
// units unless a name says otherwise; kWorldUnit layout units make one world unit.

#include <cmath>
#include <cstdint>

namespace Engine {

inline constexpr float kWorldUnit = 100.0f;
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing, so callers may get a result whose length is not 1.
    Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15. Callers that need to stay between the ends
    // must limit t first.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not silently turn into a Vec3 with z = 0.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

// RGBA with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upward).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine transform (rotation, scale and translation in the xy plane);
// z is carried along as a plain offset, which is all a 2D game needs of it.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float tx = 0, ty = 0, tz = 0;

    // Scales first, then rotates, then translates; scale.z is not used. With position (10, 0), 90
    // degrees and scale (2, 1), a and d are about 0, b is 2 and c is -1, so the point (1, 0) lands
    // on (10, 2).
    static Affine2D Make(Vec3 position, float rotationDeg, Vec3 scale) {
        float rad = rotationDeg * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        Affine2D m;
        m.a = cs * scale.x;  m.b = sn * scale.x;
        m.c = -sn * scale.y; m.d = cs * scale.y;
        m.tx = position.x; m.ty = position.y; m.tz = position.z;
        return m;
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    // Leaves the translation out, as suits directions and sizes, which do not depend on the
    // origin.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Order matters. With a shift by 5 as this and a doubling as o, x = 1 becomes 2 and then 7;
    // swapped, it becomes 6 and then 12. A parent's transform therefore goes on the left of its
    // child's.
    Affine2D operator*(const Affine2D& o) const {  // this after o
        Affine2D m;
        m.a = a * o.a + c * o.b;  m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;  m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx; m.ty = b * o.tx + d * o.ty + ty; m.tz = o.tz + tz;
        return m;
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        Affine2D m;
        // A collapsed transform, such as one with a zero scale on an axis, has no inverse; the
        // identity is returned, without any signal to the caller.
        if (std::fabs(det) < 1e-20f) return m;
        float inv = 1.0f / det;
        m.a = d * inv;  m.b = -b * inv;
        m.c = -c * inv; m.d = a * inv;
        // Uses the inverted matrix just computed, so it must follow those lines. For scale 2 and
        // tx = 10, m.a is 0.5 and m.tx is -5: x = 1 maps to 12, and 12 * 0.5 - 5 gives 1 again.
        m.tx = -(m.a * tx + m.c * ty); m.ty = -(m.b * tx + m.d * ty); m.tz = -tz;
        return m;
    }
    // Measures the direction of the transformed x axis, from -180 to 180 degrees; a negative x
    // scale therefore shows up as an extra half turn.
    float RotationDeg() const { return std::atan2(b, a) * kRadToDeg; }
};

// Wraps an angle in degrees to [0, 360).
inline float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -390 leaves -30, which becomes 330.
    if (r < 0) r += 360.0f;
    return r;
}

}  // namespace Engine
