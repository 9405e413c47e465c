#include "framework/utility/UI.h"

#include "engine/core/Transform.h"

namespace Vantor::Utility {

float UI::GetWidth(const Engine::RectTransform& ui) { return ui.SizeDelta().x; }

float UI::GetHeight(const Engine::RectTransform& ui) { return ui.SizeDelta().y; }

Engine::Vec2 UI::GetSize(const Engine::RectTransform& ui) { return ui.SizeDelta(); }

void UI::SetWidth(Engine::RectTransform& ui, float width) { ui.SizeDelta({width, ui.SizeDelta().y}); }

void UI::SetHeight(Engine::RectTransform& ui, float height) { ui.SizeDelta({ui.SizeDelta().x, height}); }

void UI::SetSize(Engine::RectTransform& ui, Engine::Vec2 size) { ui.SizeDelta(size); }

Engine::Color UI::NewColor(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace Vantor::Utility
