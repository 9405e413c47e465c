#pragma once
// Owns the current scene logic object and changes engine scenes. Scene logic
// classes are found by name; an engine scene's name is its logic class's name.
//
// A change: LoadScene destroys the current logic object and asks the engine
// for the scene; when the old scene is unloaded a new object of the requested
// class becomes current; the new scene's start-up component then attaches its
// own (replacing that one); when the scene has loaded, unused assets are
// released and Init runs on the current object.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/SceneManager.h"

namespace Engine {
class Application;
}
#include "framework/scene/BaseScene.h"

namespace Vantor {

// A scene logic class: its name and how to make one. `create` is empty for
// a class that is not a scene logic class.
struct SceneLogicClass {
    std::string name;
    std::function<std::shared_ptr<BaseScene>()> create;

    template <class T>
    static SceneLogicClass Of(std::string name) {
        SceneLogicClass c;
        c.name = name;
        if constexpr (std::is_base_of_v<BaseScene, T>) {
            c.create = [name] { return std::make_shared<T>(name); };
        }
        return c;
    }
};

class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual BaseScene* CurScene() const = 0;
    virtual void AttachScene(const SceneLogicClass& cls) = 0;
    virtual void LoadScene(const std::string& sceneName) = 0;
    virtual void LoadScene(const SceneLogicClass& cls) = 0;
    virtual std::shared_ptr<Engine::SceneLoadOperation> LoadSceneAsync(const SceneLogicClass& cls) = 0;
};

class SceneController : public ISceneController {
public:
    // The controller of the running application (made, and subscribed to its
    // scene notices, on first use; a new Application starts it afresh).
    static SceneController& Instance();

    // The registry of scene logic classes. UniformScene is always there.
    template <class T>
    static void Register(const std::string& name) {
        RegisterClass(SceneLogicClass::Of<T>(name), std::type_index(typeid(T)));
    }
    static const SceneLogicClass* FindClass(const std::string& name);
    static const SceneLogicClass& Uniform();

    BaseScene* CurScene() const override { return curScene_.get(); }
    std::shared_ptr<BaseScene> CurSceneShared() const { return curScene_; }

    // The current object as T when its SceneName is T's registered name.
    template <class T>
    std::shared_ptr<T> GetScene() const {
        const std::string* name = NameOf(std::type_index(typeid(T)));
        if (!curScene_ || !name || curScene_->SceneName() != *name) return nullptr;
        return std::dynamic_pointer_cast<T>(curScene_);
    }

    void AttachScene(const SceneLogicClass& cls) override;
    void LoadScene(const std::string& sceneName) override;
    void LoadScene(const SceneLogicClass& cls) override;
    std::shared_ptr<Engine::SceneLoadOperation> LoadSceneAsync(const SceneLogicClass& cls) override;

    ~SceneController() override;

private:
    SceneController() = default;
    static void RegisterClass(SceneLogicClass cls, std::type_index type);
    static const std::string* NameOf(std::type_index type);
    void Bind(Engine::Application& app);
    void OnSceneLoaded();
    void OnSceneUnloaded();

    SceneLogicClass loadSceneType;
    std::shared_ptr<BaseScene> curScene_;
    uint64_t appSerial_ = 0;
    std::vector<int> listenerTokens_;
};

}  // namespace Vantor
