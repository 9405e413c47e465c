#pragma once
// Size and colour helpers for UI elements. An element's size here is its
// rectangle's size delta (the full size when its anchors meet in one point).

#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Vantor::Utility {

struct UI {
    static float GetWidth(const Engine::RectTransform& ui);
    static float GetHeight(const Engine::RectTransform& ui);
    static Engine::Vec2 GetSize(const Engine::RectTransform& ui);
    // Sets one dimension of the size delta, keeping the other.
    static void SetWidth(Engine::RectTransform& ui, float width);
    static void SetHeight(Engine::RectTransform& ui, float height);
    static void SetSize(Engine::RectTransform& ui, Engine::Vec2 size);
    // A colour from components in 0..255.
    static Engine::Color NewColor(float r, float g, float b, float a);
};

}  // namespace Vantor::Utility
