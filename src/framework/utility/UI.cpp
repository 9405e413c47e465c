/*
 * Reads and writes an element's size through its rectangle's size delta, scales colours, and sets
 * opacity and sorting order through components fetched from the entity. SetAlpha and SetOrder
 * return the component they changed, so a caller can adjust it further without looking it up
 * again.
 */
#include "framework/utility/UI.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Vantor::Utility {

float UI::GetWidth(const Engine::RectTransform& ui) { return ui.SizeDelta().x; }

float UI::GetHeight(const Engine::RectTransform& ui) { return ui.SizeDelta().y; }

Engine::Vec2 UI::GetSize(const Engine::RectTransform& ui) { return ui.SizeDelta(); }

// The setter takes both axes at once, so the height is read back and passed along unchanged.
void UI::SetWidth(Engine::RectTransform& ui, float width) { ui.SizeDelta({width, ui.SizeDelta().y}); }

void UI::SetHeight(Engine::RectTransform& ui, float height) { ui.SizeDelta({ui.SizeDelta().x, height}); }

void UI::SetSize(Engine::RectTransform& ui, Engine::Vec2 size) { ui.SizeDelta(size); }

// Alpha is scaled like the colours: 255 becomes 1 and 51 becomes 0.2. Nothing is clamped, so 510
// gives 2.
Engine::Color UI::NewColor(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Engine::CanvasGroup& UI::SetAlpha(Engine::Entity& ui, float alpha) {
    Engine::CanvasGroup* group = ui.GetComponent<Engine::CanvasGroup>();
    if (!group) group = ui.AddComponent<Engine::CanvasGroup>();
    group->Alpha(alpha);
    return *group;
}

Engine::Canvas& UI::SetOrder(Engine::Entity& ui, int order) {
    Engine::Canvas* canvas = ui.GetComponent<Engine::Canvas>();
    if (!canvas) canvas = ui.AddComponent<Engine::Canvas>();
    canvas->OverrideSorting(true);
    canvas->SortingOrder(order);
    return *canvas;
}

bool UI::IsTouchNotOnUI() {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    return !events || events->CurrentSelected() == nullptr;
}

}  // namespace Vantor::Utility
