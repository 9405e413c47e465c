/*
 * Lays root canvases over the screen, converts points between screen pixels, layout units and
 * world units, and puts canvases in drawing order. The root and sorting group are looked up by
 * climbing the parents on each call, so reparenting leaves no stale link here. Conversions go
 * through the root and first bring its layout up to date, which is judged by comparing
 * laidOutRevision_ with Screen::Revision(). SortingGroups walks the scenes, sorts the groups it
 * finds and lays out their roots before returning them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

constexpr EnumName<Canvas::Mode> kModeNames[] = {
    {Canvas::Mode::ScreenOverlay, "screenOverlay"},
    {Canvas::Mode::ScreenCamera, "screenCamera"},
};

// A canvas on the entity itself, enabled or not (a disabled canvas still
// makes the canvases below it nested: it hides them).
Canvas* CanvasOn(const Entity& e) { return e.GetComponent<Canvas>(); }

struct GroupEntry {
    Canvas* canvas;
    int rank;   // overlay above camera
    int order;
};

// Depth first over active entities; the subtree of a disabled canvas is
// hidden, so it contributes nothing.
void CollectGroups(Entity& e, std::vector<GroupEntry>& out) {
    if (!e.ActiveInHierarchy()) return;
    if (Canvas* c = CanvasOn(e)) {
        if (!c->Enabled()) return;
        // A nested canvas without an override adds no entry, but the walk goes on below it because
        // a deeper canvas may override.
        if (c->StartsSortingGroup()) {
            // The rank comes from the root's mode, so an override cannot leave its root's layer:
            // order 100 under a camera root still sorts behind an overlay root of order 0.
            int rank = c->EffectiveRenderMode() == Canvas::Mode::ScreenOverlay ? 1 : 0;
            out.push_back({c, rank, c->SortingOrder()});
        }
    }
    for (size_t i = 0; i < e.ChildCount(); ++i) CollectGroups(*e.Child(i), out);
}

}  // namespace

void to_json(nlohmann::json& j, const Canvas::Mode& mode) { EnumToJson<Canvas::Mode>(j, mode, kModeNames); }
void from_json(const nlohmann::json& j, Canvas::Mode& mode) { EnumFromJson<Canvas::Mode>(j, mode, kModeNames); }

bool Canvas::IsRoot() const {
    for (const Entity* p = GetEntity().Parent(); p; p = p->Parent()) {
        if (CanvasOn(*p)) return false;
    }
    return true;
}

// Climbs to the top instead of stopping at the first canvas met, so the last one found is the
// outermost.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Entity* p = GetEntity().Parent(); p; p = p->Parent()) {
        if (Canvas* c = CanvasOn(*p)) root = c;
    }
    return root;
}

bool Canvas::StartsSortingGroup() const { return overrideSorting_ || IsRoot(); }

// The climb finds a group whenever this canvas does not start one: a canvas then exists above, and
// the outermost is a root, which starts a group.
Canvas* Canvas::SortingGroupCanvas() {
    if (StartsSortingGroup()) return this;
    for (const Entity* p = GetEntity().Parent(); p; p = p->Parent()) {
        if (Canvas* c = CanvasOn(*p); c && c->StartsSortingGroup()) return c;
    }
    return this;
}

// An order set on a nested canvas has no effect here until it overrides the sorting.
int Canvas::EffectiveSortingOrder() { return SortingGroupCanvas()->sortingOrder_; }

Canvas::Mode Canvas::EffectiveRenderMode() { return RootCanvas()->mode_; }

// Reads the scaler beside the root canvas; one on a nested canvas's entity is not consulted.
float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    const CanvasScaler* scaler = root->GetEntity().GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactorFor(Screen::Size()) : 1.0f;
}

void Canvas::RefreshLayout() {
    if (!IsRoot()) return;
    RectTransform& r = GetEntity().EnsureRect();
    // Dividing by the scale gives layout units: a 540 x 1170 screen at factor 0.5 becomes 1080 x
    // 2340.
    const Vec2 size = Screen::Size() / ScaleFactor();
    r.AnchorMin({0.5f, 0.5f});
    r.AnchorMax({0.5f, 0.5f});
    r.Pivot({0.5f, 0.5f});
    r.AnchoredPosition({0, 0});
    r.SizeDelta(size);
    r.LocalRotation(0);
    r.LocalScale({1 / kWorldUnit, 1 / kWorldUnit, 1});
    // EnsureLayout compares only this revision, so a changed scale factor needs a direct
    // RefreshLayout call, as CanvasScaler::Apply makes.
    laidOutRevision_ = Screen::Revision();
}

void Canvas::EnsureLayout() {
    Canvas* root = RootCanvas();
    if (root->laidOutRevision_ != Screen::Revision()) root->RefreshLayout();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixel) {
    Canvas* root = RootCanvas();
    root->EnsureLayout();
    const float s = root->ScaleFactor();
    const Rect r = root->GetEntity().EnsureRect().GetRect();
    // Screen y runs down and layout y up, so y is measured from the rect's top edge. On a 540 x
    // 1170 screen at factor 0.5 the rect starts at (-540, -1170), and pixel (270, 0) maps to (0,
    // 1170).
    return {r.x + screenPixel.x / s, r.y + r.height - screenPixel.y / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) {
    Canvas* root = RootCanvas();
    root->EnsureLayout();
    const float s = root->ScaleFactor();
    const Rect r = root->GetEntity().EnsureRect().GetRect();
    return {(canvasPoint.x - r.x) * s, (r.y + r.height - canvasPoint.y) * s};
}

Vec3 Canvas::ScreenToWorld(Vec2 screenPixel) {
    Canvas* root = RootCanvas();
    const Vec2 local = root->ScreenToCanvas(screenPixel);
    return root->GetTransform().TransformPoint(Vec3(local, 0));
}

Vec2 Canvas::WorldToScreen(Vec3 world) {
    Canvas* root = RootCanvas();
    root->EnsureLayout();
    // The point is brought into canvas space before z is dropped, so depth off the canvas plane
    // does not affect the result.
    return root->CanvasToScreen(root->GetTransform().InverseTransformPoint(world).xy());
}

Canvas* Canvas::Of(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        if (Canvas* c = CanvasOn(*e)) return c;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::SortingGroups() {
    std::vector<GroupEntry> entries;
    Application* app = Application::TryCurrent();
    if (!app) return {};
    for (Scene* scene : app->Scenes().AllScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) CollectGroups(*scene->Root(i), entries);
    }
    // Stable: of two equal groups the later one in tree order ends up in front.
    std::stable_sort(entries.begin(), entries.end(), [](const GroupEntry& a, const GroupEntry& b) {
        // Back to front: camera groups come before overlay ones, and the order decides only within
        // the same rank.
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const GroupEntry& g : entries) {
        g.canvas->EnsureLayout();
        out.push_back(g.canvas);
    }
    return out;
}

void Canvas::SerializeFields(Fields& f) {
    f("renderMode", mode_);
    f("sortingOrder", sortingOrder_);
    f("overrideSorting", overrideSorting_);
}

void Canvas::OnCreate() { GetEntity().EnsureRect(); }

void Canvas::OnEnable() {
    if (IsRoot()) RefreshLayout();
}

// Nested canvases run this too and check their root; once one call has refreshed it, the rest find
// the revision equal and do nothing.
void Canvas::Update() { EnsureLayout(); }

}  // namespace Engine
