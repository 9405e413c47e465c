#include "ui/alert/Alert.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/timer/Timer.h"

namespace Vantor {

float Alert::BackdropWidth(float preferredWidth, float canvasWidth) {
    if (preferredWidth < kMinWidth) return kMinWidth;
    // On a very narrow screen the cap could fall below the minimum; a long
    // message never gets a narrower backdrop than a short one.
    return std::max(kMinWidth, std::min(preferredWidth, kMaxWidthShare * canvasWidth));
}

void Alert::OnCreate() {
    Engine::Entity& root = GetEntity();
    bg_ = root.FindChild("bg");
    if (Engine::Entity* label = root.FindChild("bg/info")) info_ = label->GetComponent<Engine::TextLabel>();
    if (!bg_ || !info_) VantorFrameworkLog::Error("Alert: the template needs 'bg' and 'bg/info' with a text label");
}

void Alert::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    Engine::TextLabel* label = info();
    if (!label) return;
    const auto* text = std::any_cast<std::string>(&param);
    label->SetText(text ? *text : std::string());

    Engine::Entity* backdrop = bg();
    if (!backdrop || !backdrop->GetRect()) return;
    Engine::Canvas* canvas = Engine::Canvas::Of(GetEntity());
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    float canvasWidth = static_cast<float>(Engine::Screen::Width()) / (scale > 0 ? scale : 1.0f);
    Engine::RectTransform& rect = *backdrop->GetRect();
    rect.SizeDelta({BackdropWidth(label->PreferredWidth(), canvasWidth), rect.SizeDelta().y});
}

void Alert::Start() {
    counting_ = true;
    shownFor_ = 0;
}

void Alert::Update() {
    if (!counting_) return;
    // Summed like a timer's ticks, which this frame's already counts.
    shownFor_ += Engine::Application::Current().GetTime().Delta();
    if (!Timer::Reached(shownFor_, kLifetime)) return;
    counting_ = false;
    Close();
}

}  // namespace Vantor
