#pragma once
// A scene with a full-screen "UICanvas" holding one button behind
// everything, the UI layer's components registered, and a resource folder
// with the real framework templates plus small test panels.

#include <filesystem>
#include <string>

#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/FrameworkTestSupport.h"
#include "support/ContentTestSupport.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIPanelBehaviour.h"
#include "ui/manager/UiLayer.h"

namespace UiTest {

// A panel subclass whose Close override counts its calls (in a counter that
// outlives the panel).
class RecordingPanel : public Vantor::UIPanelBehaviour {
public:
    static inline int closeCalls = 0;
    void Close() override {
        UIPanelBehaviour::Close();
        ++closeCalls;
    }
};

// A 600 × 600 white panel with a 200 × 200 button "btn" in its middle.
inline std::string PanelJson(const std::string& extraComponents = "") {
    return R"({"name": "Panel", "rect": {"size": [600, 600]},
      "components": [{"type": "Image", "color": "#ffffff"}, {"type": "RecordingPanel"})" +
           extraComponents + R"(],
      "children": [{"name": "btn", "rect": {"size": [200, 200]},
                    "components": [{"type": "Image", "color": "#f5b301"}, {"type": "Button"}]}]})";
}

class UiFixture : public FrameworkTest::FrameworkFixture {
protected:
    UiFixture() {
        Engine::RegisterUiComponents();
        Vantor::RegisterUiLayerComponents();
        Engine::ComponentRegistry::Register<RecordingPanel>("RecordingPanel");

        const std::filesystem::path source =
            std::filesystem::path(CLAWMINER_SOURCE_DIR) / "content/Resources/FrameworkPrefabs";
        for (const char* name : {"UIMask", "CW_Alert", "CW_AlertOK"}) {
            std::filesystem::create_directories(folder / "Resources/FrameworkPrefabs");
            std::filesystem::copy_file(source / (std::string(name) + ".json"),
                                       folder / ("Resources/FrameworkPrefabs/" + std::string(name) + ".json"));
        }
        TestSupport::WriteFile(folder / "Resources/Test/Panel.json", PanelJson());
        TestSupport::WriteFile(folder / "Resources/Test/TwoEffects.json",
                               PanelJson(R"(, {"type": "UIShowHideWithFade", "durationOut": 0.3},
                                            {"type": "UIShowHideWithScale", "durationOut": 0.5})"));
        TestSupport::WriteFile(folder / "Resources/Test/Bare.json", R"({"name": "Bare", "rect": {"size": [100, 100]}})");
        Engine::ContentPaths::SetResourcesDir(folder / "Resources");

        Engine::Entity* canvasObject = Engine::Entity::Create("UICanvas", nullptr, true);
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        behind = Engine::Entity::Create("Behind", canvasObject, true);
        behind->GetRect()->AnchorMin({0, 0});
        behind->GetRect()->AnchorMax({1, 1});
        behind->AddComponent<Engine::Image>();
        behind->AddComponent<Engine::Button>()->AddListener([this] { ++behindClicks; });

        ui().InitCanvas();
    }
    ~UiFixture() override {
        Engine::Resources::UnloadAll();
        Engine::ContentPaths::ResetOverrides();
    }

    static Vantor::UIManager& ui() { return Vantor::UIManager::Instance(); }

    // A tap at a screen pixel, delivered in the next frame.
    void TapAt(Engine::Vec2 pixel) {
        Engine::EventSystem::Current()->Tap(pixel);
        Frame();
    }
    // A tap on the middle of an object.
    void TapOn(const Engine::Entity& entity) {
        auto point = Engine::EventSystem::ScreenPointOf(entity);
        ASSERT_TRUE(point.has_value()) << entity.Path();
        TapAt(*point);
    }

    TestSupport::ContentFolder folder;
    Engine::Entity* behind = nullptr;
    int behindClicks = 0;
};

}  // namespace UiTest
