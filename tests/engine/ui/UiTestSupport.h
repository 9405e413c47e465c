#pragma once
// A fixture with a fresh Application, the UI types registered and a
// 540 x 1170 screen (scale 0.5 against the 1080 x 2340 reference, so one
// layout unit is half a pixel), plus builders for canvases and controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiComponents.h"
#include "support/LogCapture.h"

namespace UiTest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Engine::Screen::Reset();
        Engine::RegisterUiComponents();
        app = std::make_unique<Engine::Application>();
    }
    ~UiFixture() override {
        app.reset();
        Engine::Screen::Reset();
    }

    // A root canvas scaled to the reference resolution (match height).
    Engine::Entity* MakeCanvas(const std::string& name, int order = 0,
                               Engine::Canvas::Mode mode = Engine::Canvas::Mode::ScreenCamera) {
        Engine::Entity* e = Engine::Entity::Create(name, nullptr, true);
        auto* canvas = e->AddComponent<Engine::Canvas>();
        canvas->RenderMode(mode);
        canvas->SortingOrder(order);
        e->AddComponent<Engine::CanvasScaler>();
        return e;
    }

    // An image of `size` centred at `pos` (layout units from the parent's centre).
    Engine::Entity* MakeImage(Engine::Entity* parent, const std::string& name, Engine::Vec2 pos = {0, 0},
                              Engine::Vec2 size = {200, 200}) {
        Engine::Entity* e = Engine::Entity::Create(name, parent, true);
        e->GetRect()->AnchoredPosition(pos);
        e->GetRect()->SizeDelta(size);
        e->AddComponent<Engine::Image>();
        return e;
    }

    // The screen pixel over a layout point of a root canvas (its centre is 0, 0).
    static Engine::Vec2 Pixel(Engine::Vec2 layout) {
        const float s = Engine::Screen::Size().y / 2340.0f;
        return {Engine::Screen::Size().x / 2 + layout.x * s, Engine::Screen::Size().y / 2 - layout.y * s};
    }

    Engine::EventSystem& Events() { return *Engine::EventSystem::Current(); }

    // Taps at a layout point and runs the frame that delivers it.
    void TapAt(Engine::Vec2 layout) {
        Events().Tap(Pixel(layout));
        app->Step();
    }
    // What a tap at the layout point would hit now.
    Engine::Entity* HitAt(Engine::Vec2 layout) { return Events().Raycast(Pixel(layout)).entity; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }

    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

}  // namespace UiTest
