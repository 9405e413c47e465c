/*
 * Builds a small demonstration scene from a JSON description and sets its claw swinging without
 * end. The description is parsed into a template once, and each build makes its own copy of that
 * template and starts a new swing on the copy. The code finds the moving part by its path, so the
 * names in the description and the path must change together.
 */
#include "app/DemoScene.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace App {
namespace {

// The demo field: sky, ground, the pivot with its line and claw, a title.
const char* kDemoScene = R"({"name": "UICanvas", "rect": {},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "sky", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": "#3fa9f5", "raycastTarget": false}]},
    {"name": "ground", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 1700]},
     "components": [{"type": "Image", "color": "#7a4a22", "raycastTarget": false}]},
    {"name": "title", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [0, -140], "size": [1000, 160]},
     "components": [{"type": "Text", "text": "Claw <color=#f5b301>Miner</color>", "fontSize": 110, "color": "#ffffff"}]},
    {"name": "Pivot", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [0, -640], "size": [60, 60]},
     "components": [{"type": "Image", "color": "#5a3a1a"}],
     "children": [
       {"name": "line", "rect": {"pivot": [0.5, 1], "position": [0, 0], "size": [8, 420]},
        "components": [{"type": "Image", "color": "#2b1a0c"}],
        "children": [
          {"name": "claw", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "size": [120, 80]},
           "components": [{"type": "Image", "color": "#f5b301"}]}]}]},
    {"name": "gold", "rect": {"position": [-260, -500], "size": [150, 150]}, "transform": {"rotation": 45},
     "components": [{"type": "Image", "color": "#f5b301"}]},
    {"name": "stone", "rect": {"position": [240, -700], "size": [190, 170]},
     "components": [{"type": "Image", "color": "#8c8c8c"}]}
  ]})";

}  // namespace

void BuildDemoScene(Engine::Scene& scene) {
    // A static local, so the parsing happens on the first call only and the template lives until
    // the program ends.
    static std::unique_ptr<Engine::Entity> templ =
        Engine::EntitySerializer::FromJson(nlohmann::json::parse(kDemoScene), "Demo");
    Engine::Entity* root = Engine::Entity::Instantiate(*templ);
    (void)scene;
    // The path starts below the root, so "UICanvas" is not part of it. The result is used
    // unchecked and relies on both names being in the description.
    Engine::Entity* line = root->FindChild("Pivot/line");
    auto& t = line->GetTransform();
    // The current tween manager is used unchecked, so one must exist before the scene is built.
    Engine::Sequence swing = Engine::TweenManager::Current()->CreateSequence(Engine::Ref<Engine::EngineObject>(line));
    // Four linear turns of 0.9 seconds make a cycle of 3.6 seconds: 0 to 60, back to 0, to -60 and
    // back to 0 degrees. Ending at the starting angle lets the endless loop restart without a
    // jump. The line's pivot is at its top end and the claw is its child, so the claw is carried
    // along: at 60 degrees the lower end of the 420 unit line is about 364 units to the side and
    // 210 below the pivot.
    swing.Append(Engine::Tweens::LocalRotateTo(t, 60, 0.9f).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::LocalRotateTo(t, 0, 0.9f).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::LocalRotateTo(t, -60, 0.9f).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::LocalRotateTo(t, 0, 0.9f).SetEase(Engine::Ease::Linear))
        .SetLoops(-1);
}


}  // namespace App
