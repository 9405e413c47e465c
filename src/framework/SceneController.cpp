/*
 * Maps scene names to logic classes and owns the current scene's logic object. A load records the
 * next class, calls Destroy on the current object and starts the engine load; the unload listener
 * then creates the new object and the loaded listener calls Init on it. AttachScene skips this
 * path and replaces the object directly.
 */
#include "framework/SceneController.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/UniformScene.h"

namespace Vantor {
namespace {

struct ClassRegistry {
    std::vector<SceneLogicClass> classes;
    std::map<std::type_index, std::string> names;
};

ClassRegistry& Registry() {
    // Built on first use with the uniform class already in it, so Uniform() can dereference its
    // lookup without a check.
    static ClassRegistry r = [] {
        ClassRegistry reg;
        reg.classes.push_back(SceneLogicClass::Of<UniformScene>("UniformScene"));
        reg.names.emplace(std::type_index(typeid(UniformScene)), "UniformScene");
        return reg;
    }();
    return r;
}

}  // namespace

void SceneController::RegisterClass(SceneLogicClass cls, std::type_index type) {
    ClassRegistry& r = Registry();
    // Must come before the moves below, which empty cls.
    r.names[type] = cls.name;
    for (auto& c : r.classes) {
        if (c.name == cls.name) {
            c = std::move(cls);
            return;
        }
    }
    r.classes.push_back(std::move(cls));
}

// The pointer leads into the vector, and registering another class may move its elements, so use
// or copy the result at once.
const SceneLogicClass* SceneController::FindClass(const std::string& name) {
    for (const auto& c : Registry().classes) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

const SceneLogicClass& SceneController::Uniform() { return *FindClass("UniformScene"); }

const std::string* SceneController::NameOf(std::type_index type) {
    auto& names = Registry().names;
    auto it = names.find(type);
    return it == names.end() ? nullptr : &it->second;
}

SceneController& SceneController::Instance() {
    static SceneController instance;
    // The instance outlives an application; a different serial shows that a new one is running and
    // the listeners must be added to it.
    if (Engine::Application* app = Engine::Application::TryCurrent(); app && app->Serial() != instance.appSerial_) {
        instance.Bind(*app);
    }
    return instance;
}

SceneController::~SceneController() = default;

// A new application is a new run: nothing of the previous one is current.
void SceneController::Bind(Engine::Application& app) {
    appSerial_ = app.Serial();
    curScene_.reset();
    loadSceneType = SceneLogicClass{};
    listenerTokens_.clear();
    listenerTokens_.push_back(app.Scenes().AddLoadedListener([this](Engine::Scene&) { OnSceneLoaded(); }));
    listenerTokens_.push_back(app.Scenes().AddUnloadedListener([this](Engine::Scene&) { OnSceneUnloaded(); }));
}

void SceneController::OnSceneLoaded() {
    Engine::Application::Current().Scenes().ReleaseUnusedAssets();
    if (curScene_) curScene_->Init();
}

void SceneController::OnSceneUnloaded() {
    // Assigning releases the old object. If no load has chosen a class, there is no current scene
    // afterwards.
    curScene_ = loadSceneType.create ? loadSceneType.create() : nullptr;
}

void SceneController::AttachScene(const SceneLogicClass& cls) {
    // A class without a factory leaves the current scene in place.
    if (!cls.create) {
        Engine::Log::Error("附加场景失败");
        return;
    }
    curScene_ = cls.create();
}

void SceneController::LoadScene(const std::string& sceneName) {
    const SceneLogicClass* cls = FindClass(sceneName);
    // Only the logic falls back: an unregistered "Foo" runs the uniform class, yet the engine
    // still loads the scene "Foo".
    loadSceneType = cls ? *cls : Uniform();
    if (curScene_) curScene_->Destroy();
    Engine::Application::Current().Scenes().Load(sceneName);
}

// Here the class's name is also the name of the engine scene to load.
void SceneController::LoadScene(const SceneLogicClass& cls) {
    loadSceneType = cls;
    if (curScene_) curScene_->Destroy();
    Engine::Application::Current().Scenes().Load(cls.name);
}

std::shared_ptr<Engine::SceneLoadOperation> SceneController::LoadSceneAsync(const SceneLogicClass& cls) {
    loadSceneType = cls;
    // Runs at once, not when the load finishes, so the old logic is already shut down while
    // loading goes on.
    if (curScene_) curScene_->Destroy();
    return Engine::Application::Current().Scenes().LoadAsync(cls.name);
}

}  // namespace Vantor
