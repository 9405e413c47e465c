#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Engine {
class Entity;
}

namespace Vantor {

// The start-up component every engine scene begins with. When the engine
// creates it, it attaches the scene's logic object, gives it a routine host,
// installs the framework log helper, creates the persistent managers once,
// switches the platform log off, fixes the frame rate at 60 and removes
// itself.
class GameLoader : public Engine::Component {
public:
    // The configuration layer installs how the "AudioManager" object gets its
    // component (which makes itself persistent).
    static void SetAudioManagerInstaller(std::function<void(Engine::Entity&)> install) {
        audioInstaller_() = std::move(install);
    }
    // The desktop front end's option to keep the platform log on.
    static void KeepPlatformLog(bool keep) { keepLog_() = keep; }

protected:
    void OnCreate() override;

private:
    static std::function<void(Engine::Entity&)>& audioInstaller_() {
        static std::function<void(Engine::Entity&)> f;
        return f;
    }
    static bool& keepLog_() {
        static bool keep = false;
        return keep;
    }
};

}  // namespace Vantor
