#pragma once
// Size and colour helpers for UI elements. An element's size here is its
// rectangle's size delta (the full size when its anchors meet in one point).

#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
class Entity;
class CanvasGroup;
class Canvas;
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
    // Sets the element's group opacity, adding a CanvasGroup when it has none.
    static Engine::CanvasGroup& SetAlpha(Engine::Entity& ui, float alpha);
    // Gives the element its own canvas (added when missing) sorting on `order`.
    static Engine::Canvas& SetOrder(Engine::Entity& ui, int order);
    // True when the UI event system has no control selected (the last press
    // hit no control); also true without an event system.
    static bool IsTouchNotOnUI();
};

}  // namespace Vantor::Utility
