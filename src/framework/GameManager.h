#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Vantor {

class ISceneController;

// The save archive as the game manager sees it (the game provides it).
class IArchive {
public:
    virtual ~IArchive() = default;
    virtual void TryReadArchive() = 0;
    // Starts a save on the worker; returns at once.
    virtual void AsyncSaveArchive() = 0;
};

// The persistent component that drives the framework: every frame it runs the
// current scene logic object's frame step; on pause, resume and quit it saves
// the preferences store and the player's archive.
class GameManager : public Engine::Component {
public:
    static GameManager* Instance() { return m_ins; }

    // The archive the manager reads at its creation and saves on pause,
    // resume and quit. Installed by the game before the first scene.
    static void Archive(std::shared_ptr<IArchive> archive) { archive_() = std::move(archive); }
    static IArchive* Archive() { return archive_().get(); }

    ~GameManager() override;

protected:
    void OnCreate() override;
    void Update() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    static std::shared_ptr<IArchive>& archive_() {
        static std::shared_ptr<IArchive> a;
        return a;
    }
    static inline GameManager* m_ins = nullptr;
    ISceneController* m_sceneController = nullptr;
};

}  // namespace Vantor
