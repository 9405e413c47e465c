#pragma once
// The root of a piece of UI. A canvas on an entity with no canvas above it is
// a root canvas: it lays itself out over the whole screen. A canvas under
// another one is nested: it draws with its parent unless it overrides the
// sorting, in which case it sorts on its own order among the roots.
//
// Units. Screen pixels have their origin at the top-left corner, y down.
// Layout units are what RectTransforms use (y up); a root canvas is
// Screen::Size() / scaleFactor layout units large, centred on its origin,
// so a tap at pixel p lands on canvas-local ((p.x - W/2) / s, (H/2 - p.y) / s)
// for a W x H screen and scale factor s (CanvasScaler; 1 without one).
// World units are layout units / kWorldUnit: the root canvas's local scale
// is 1 / kWorldUnit.
//
// Both render modes share this geometry (the camera looks at the canvas at
// plane distance 0); overlay canvases draw, and take taps, above camera
// canvases, then higher sorting orders above lower ones, then the canvas
// later in tree order above the earlier one.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class CanvasScaler;
class Entity;
class RectTransform;

class Canvas : public Component {
public:
    enum class Mode { ScreenOverlay, ScreenCamera };

    // Overlay or camera (both share one geometry; see above).
    Mode RenderMode() const { return mode_; }
    void RenderMode(Mode mode) { mode_ = mode; }
    // Higher draws above lower (among groups of the same mode).
    int SortingOrder() const { return sortingOrder_; }
    void SortingOrder(int order) { sortingOrder_ = order; }
    // Only meaningful on a nested canvas: sort by its own order.
    bool OverrideSorting() const { return overrideSorting_; }
    void OverrideSorting(bool value) { overrideSorting_ = value; }

    // No enabled canvas on any ancestor.
    bool IsRoot() const;
    // The outermost enabled canvas at or above this one.
    Canvas* RootCanvas();
    // Root, or nested with an override: it sorts as a unit of its own.
    bool StartsSortingGroup() const;
    // The canvas whose order this one draws with (itself when it starts a group).
    Canvas* SortingGroupCanvas();
    // The order used for drawing and taps (the group's order).
    int EffectiveSortingOrder();
    // The root's mode (a nested canvas draws in its root's mode).
    Mode EffectiveRenderMode();

    // Screen pixels per layout unit: 1 without a CanvasScaler.
    float ScaleFactor();
    // Lays a root canvas over the screen now (a no-op on a nested canvas).
    void RefreshLayout();
    // Refreshes a root canvas whose layout is older than the screen size.
    void EnsureLayout();

    // Conversions for taps; they go through the root canvas.
    Vec2 ScreenToCanvas(Vec2 screenPixel);
    Vec2 CanvasToScreen(Vec2 canvasPoint);
    Vec3 ScreenToWorld(Vec2 screenPixel);
    Vec2 WorldToScreen(Vec3 world);

    // The enabled canvas nearest to (or on) `entity`, or nullptr.
    static Canvas* Of(const Entity& entity);
    // Every sorting group of the loaded and kept scenes, back to front;
    // root canvases are laid out first.
    static std::vector<Canvas*> SortingGroups();

    void SerializeFields(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Mode mode_ = Mode::ScreenCamera;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    uint64_t laidOutRevision_ = 0;
};

void to_json(nlohmann::json& j, const Canvas::Mode& mode);
void from_json(const nlohmann::json& j, Canvas::Mode& mode);

}  // namespace Engine
