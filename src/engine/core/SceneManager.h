#pragma once
// Named scenes and scene changes.
//
// A scene is registered with a builder that creates its entities. Loading is
// always single mode (the new scene replaces every loaded one) and never
// happens inside the caller: Load takes effect at the end of the current
// frame, LoadAsync over the next frames through a progress handle. A change
// runs in this order:
//   1. the old scenes' components are destroyed (OnDisable, OnDestroy), while
//      whatever the old scene set up is still current;
//   2. the unloaded notice, once per old scene;
//   3. the new scene is built, then woken: its entities become active in
//      tree order and their components get OnCreate / OnEnable (the first root
//      first, so a scene's start-up component goes first);
//   4. the loaded notice.
// Entities kept across loads live in a scene of their own that no load
// replaces.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

class Entity;

// Progress of an asynchronous load.
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    const std::string& SceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft_ = 2;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Notice = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Requests a change to the named scene at the end of this frame. A later
    // request in the same frame wins. An unknown name is logged and ignored.
    void Load(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    // Changes at once; for program start-up and tests, outside any frame.
    bool LoadNow(std::string_view name);

    // The scene loaded last (nullptr before the first load).
    Scene* ActiveScene() const;
    std::string ActiveSceneName() const;
    // Loaded scenes, then the scene of kept objects.
    std::vector<Scene*> AllScenes() const;
    Scene& KeptScene() { return *kept_; }
    // Moves a root entity (or the root of the given entity) into the kept scene.
    void KeepAcrossLoads(Entity& entity);

    int AddLoadedListener(Notice notice);
    int AddUnloadedListener(Notice notice);
    void RemoveListener(int token);

    // Asks every registered asset cache to drop what nothing references.
    void ReleaseUnusedAssets();
    int AddReleaseHook(std::function<void()> hook);

    // Called by the frame after the destroy flush: performs a pending change.
    void ProcessPending();
    // Unloads everything, kept objects included (application teardown).
    void UnloadAll();

private:
    void Change(const std::string& name);
    void TearDown(Scene& scene);
    void Wake(Scene& scene);

    struct Entry { std::string name; Builder builder; };
    struct Listener { int token; bool loaded; Notice notice; };

    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> kept_;
    std::vector<Listener> listeners_;
    std::vector<std::pair<int, std::function<void()>>> releaseHooks_;
    std::string pending_;
    std::shared_ptr<SceneLoadOperation> pendingAsync_;
    int nextToken_ = 1;
    bool changing_ = false;
};

}  // namespace Engine
