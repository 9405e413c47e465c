#pragma once
// How a tween reads and writes one animated value of its target: a pair of
// plain functions fixed at compile time, so starting such a tween allocates
// nothing. A module makes its values animatable with MakeTweenProperty and
// wraps them in a shortcut, for example:
//
//   inline constexpr auto kImageAlpha = MakeTweenProperty<Image, float,
//       [](const Image& image) { return image.GetColor().a; },
//       [](Image& image, float a) { Color c = image.GetColor(); c.a = a; image.SetColor(c); }>();
//
//   Tween FadeTo(Image& image, float alpha, float duration) {
//       return TweenManager::Current()->To(image, kImageAlpha, alpha, duration);
//   }

#include <functional>
#include <type_traits>

#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"

namespace Engine {

// The value types a tween can animate, seen as up to four floats.
template <class V>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int kSize = 1;
    static void Pack(float v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};

template <>
struct TweenValue<Vec2> {
    static constexpr int kSize = 2;
    static void Pack(Vec2 v, float* out) { out[0] = v.x; out[1] = v.y; }
    static Vec2 Unpack(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValue<Vec3> {
    static constexpr int kSize = 3;
    static void Pack(Vec3 v, float* out) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
    static Vec3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValue<Color> {
    static constexpr int kSize = 4;
    static void Pack(Color v, float* out) { out[0] = v.r; out[1] = v.g; out[2] = v.b; out[3] = v.a; }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// The type-erased accessor the tween manager keeps; one static instance
// exists per property, so a tween stores a single pointer.
struct PropertyAccess {
    int size;  // floats in the value
    void (*read)(const EngineObject& target, float* out);
    void (*write)(EngineObject& target, const float* in);
};

// A typed name for "value V of a T": the manager only accepts a T target for it.
template <class T, class V>
struct TweenProperty {
    const PropertyAccess* access = nullptr;
};

namespace TweenDetail {

template <class T, class V, auto Get, auto Set>
struct PropertyThunks {
    // The target was checked to be a T when the tween started, and a dead
    // target never reaches here (its handle resolves to nothing).
    static void Read(const EngineObject& target, float* out) {
        TweenValue<V>::Pack(std::invoke(Get, static_cast<const T&>(target)), out);
    }
    static void Write(EngineObject& target, const float* in) {
        std::invoke(Set, static_cast<T&>(target), TweenValue<V>::Unpack(in));
    }
    static constexpr PropertyAccess kAccess{TweenValue<V>::kSize, &Read, &Write};
};

}  // namespace TweenDetail

// The property "V of a T" read by Get(const T&) and written by Set(T&, V).
// Get and Set are captureless lambdas, free functions or member pointers.
template <class T, class V, auto Get, auto Set>
constexpr TweenProperty<T, V> MakeTweenProperty() {
    static_assert(std::is_base_of_v<EngineObject, T>, "a tween target is an engine object");
    static_assert(std::is_invocable_r_v<V, decltype(Get), const T&>, "Get must read a V from a const T&");
    static_assert(std::is_invocable_v<decltype(Set), T&, V>, "Set must take a T& and a V");
    return {&TweenDetail::PropertyThunks<T, V, Get, Set>::kAccess};
}

}  // namespace Engine
