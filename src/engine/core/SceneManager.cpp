/*
 * Keeps a registry of scene builders and replaces the loaded scene with a newly built one. Load
 * and LoadAsync only record a request, each dropping the other's, and ProcessPending turns it into
 * a call to Change; LoadNow calls Change directly. Change tears down the old scenes, tells the
 * unloaded listeners, runs the builder, wakes the result and tells the loaded listeners. Hooks and
 * listeners may call back in at nearly every step, so the loops run over copies and a nested
 * change is queued.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Engine {

void SceneManager::Wake(Scene& scene) {
    scene.awake_ = true;
    // Waking runs component code that may destroy or add roots, so the loop walks a snapshot of
    // refs and skips a root that is gone by its turn.
    std::vector<Ref<Entity>> roots;
    for (size_t i = 0; i < scene.RootCount(); ++i) roots.emplace_back(scene.Root(i));
    for (auto& ref : roots) {
        if (Entity* root = ref.Get()) root->UpdateActiveInHierarchy();
    }
}

SceneManager::SceneManager() : kept_(std::make_unique<Scene>("KeptAcrossLoads")) {
    kept_->awake_ = true;
    // There is always an active scene, so entities made before any load
    // (tests, start-up code) have a home.
    auto untitled = std::make_unique<Scene>("");
    untitled->awake_ = true;
    loaded_.push_back(std::move(untitled));
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a known name replaces its builder, so names stay unique and Change can stop at
    // the first match.
    for (auto& e : registry_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    registry_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const {
    return std::any_of(registry_.begin(), registry_.end(), [&](const Entry& e) { return e.name == name; });
}

void SceneManager::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return;
    }
    pending_ = std::string(name);
    pendingAsync_.reset();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene_ = std::string(name);
    if (!Has(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        // An unknown name yields a finished operation, not a null one, so a caller that polls
        // IsDone stops waiting; its progress stays 0.
        op->done_ = true;
        return op;
    }
    pending_.clear();
    pendingAsync_ = op;
    return op;
}

bool SceneManager::LoadNow(std::string_view name) {
    if (!Has(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return false;
    }
    Change(std::string(name));
    return true;
}

// While Change runs the unloaded notice for the last old scene, loaded_ is empty and this returns
// nullptr.
Scene* SceneManager::ActiveScene() const { return loaded_.empty() ? nullptr : loaded_.back().get(); }

std::string SceneManager::ActiveSceneName() const {
    Scene* s = ActiveScene();
    return s ? s->Name() : std::string();
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    for (const auto& s : loaded_) all.push_back(s.get());
    if (kept_) all.push_back(kept_.get());
    return all;
}

void SceneManager::KeepAcrossLoads(Entity& entity) {
    Entity* root = &entity;
    while (root->Parent()) root = root->Parent();
    if (root->GetScene() == kept_.get()) return;
    if (!root->GetScene()) {
        Log::Error("KeepAcrossLoads: '" + root->Name() + "' is a template");
        return;
    }
    // The unique_ptr carries the whole tree from its old owner to the kept scene, so tearing down
    // the old scene no longer reaches it. The scene pointers of the entire subtree follow once the
    // new owner holds it.
    std::unique_ptr<Entity> owned = root->DetachFromOwner();
    kept_->roots_.push_back(std::move(owned));
    root->SetSceneRecursive(kept_.get());
}

int SceneManager::AddLoadedListener(Notice notice) {
    listeners_.push_back({nextToken_, true, std::move(notice)});
    return nextToken_++;
}

int SceneManager::AddUnloadedListener(Notice notice) {
    listeners_.push_back({nextToken_, false, std::move(notice)});
    return nextToken_++;
}

// Listeners and release hooks draw tokens from the same counter, so a token matches one entry at
// most and this can search both lists.
void SceneManager::RemoveListener(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
    std::erase_if(releaseHooks_, [token](const auto& h) { return h.first == token; });
}

void SceneManager::ReleaseUnusedAssets() {
    // Iterating over a copy lets a hook add or remove hooks; one removed during the loop still
    // runs this time.
    auto hooks = releaseHooks_;
    for (auto& [token, hook] : hooks) hook();
}

int SceneManager::AddReleaseHook(std::function<void()> hook) {
    releaseHooks_.emplace_back(nextToken_, std::move(hook));
    return nextToken_++;
}

void SceneManager::ProcessPending() {
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // The load is spread over two frame ends: ready, then switched.
        if (--op->framesLeft_ > 0) {
            op->progress_ = 0.9f;
            return;
        }
        // Cleared before Change, so a LoadAsync made by a hook during the change is kept for later
        // calls; the local op keeps this operation alive.
        pendingAsync_.reset();
        Change(op->scene_);
        op->progress_ = 1.0f;
        op->done_ = true;
        return;
    }
    if (pending_.empty()) return;
    // The request is taken out first, because Change may store a new one in pending_.
    std::string name = std::move(pending_);
    pending_.clear();
    Change(name);
}

void SceneManager::TearDown(Scene& scene) {
    // Teardown hooks may create entities; they land in this scene (still the
    // active one) and are torn down in turn.
    for (int round = 0; round < 8 && scene.RootCount(); ++round) {
        // Destroying one root may take others with it; their refs then give null and are skipped.
        std::vector<Ref<Entity>> roots;
        for (size_t i = 0; i < scene.RootCount(); ++i) roots.emplace_back(scene.Root(i));
        for (auto& ref : roots) {
            if (Entity* root = ref.Get()) Entity::DestroyImmediate(root);
        }
    }
    // The cap of 8 rounds ends the loop even if hooks create entities each time; whatever remains
    // is deleted here with its owners.
    scene.roots_.clear();
}

void SceneManager::Change(const std::string& name) {
    if (changing_) {
        // A hook asked for another change while one runs: it waits for the
        // next frame end.
        pending_ = name;
        return;
    }
    changing_ = true;
    while (!loaded_.empty()) {
        TearDown(*loaded_.back());
        // The scene stays in loaded_ during its teardown, then is held here so listeners get a
        // live object that is no longer listed.
        std::unique_ptr<Scene> gone = std::move(loaded_.back());
        loaded_.pop_back();
        auto listeners = listeners_;
        for (auto& l : listeners) {
            if (!l.loaded) l.notice(*gone);
        }
    }

    loaded_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *loaded_.back();
    // The scene is already the active one while its builder runs, but not yet awake.
    for (auto& e : registry_) {
        if (e.name == name) {
            e.builder(scene);
            break;
        }
    }
    Wake(scene);
    auto listeners = listeners_;
    for (auto& l : listeners) {
        if (l.loaded) l.notice(scene);
    }
    // Reset only after the loaded notices, so a change requested by a listener through LoadNow is
    // also queued.
    changing_ = false;
}

void SceneManager::UnloadAll() {
    while (!loaded_.empty()) {
        TearDown(*loaded_.back());
        loaded_.pop_back();
    }
    // The kept scene is emptied but not replaced, so references from KeptScene stay valid. No
    // unloaded notices are sent on this path.
    if (kept_) TearDown(*kept_);
    auto untitled = std::make_unique<Scene>("");
    untitled->awake_ = true;
    loaded_.push_back(std::move(untitled));
}

}  // namespace Engine
