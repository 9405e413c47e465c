#pragma once
// The scene the program shows until the game's scenes exist: the field, the
// claw's line swinging from its pivot (±60° in 3.6 s), two ores and a title.

namespace Engine {
class Scene;
}

namespace App {

void BuildDemoScene(Engine::Scene& scene);

}  // namespace App
