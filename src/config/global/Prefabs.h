#pragma once

namespace Vantor {

// The template registry's load step, run once by the global start-up.
// Templates are loaded where they are used, so there is nothing to do.
class Prefabs {
public:
    static void Load() {}
};

// Example template paths kept for the framework's samples; no code reads them.
struct PrefabsPath {
    static constexpr const char* ExampleUIPanel = "Example_UIPanel2";
    static constexpr const char* Example_Language = "Example_Language";
};

}  // namespace Vantor
