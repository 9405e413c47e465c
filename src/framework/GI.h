#pragma once
// The static access point to every manager. The accessors of this layer's
// managers are here; managers of the layers above (configuration, UI, the
// game) are provided by those layers at start-up, so this one never includes
// them. An accessor returns nullptr where the owner does not exist yet.
//
// The first use of any accessor runs the one-time initialisation: it logs
// "GI Init Start", brings the scene controller into being, runs the
// configuration bootstrap and the template registry's load step (hooks the
// configuration layer installs), and logs "GI Init Completed".
//
// Threads: GI and everything it hands out belong to the main thread. On any
// other thread every accessor returns nullptr, so a worker can never get
// hold of a scene that a scene change may free under it. Work from another
// thread reaches the game through the engine's dispatcher only
// (Engine::Application::PostToMainThread); a scene object's or component's
// PostEvent called off the main thread takes that way by itself.

#include <functional>
#include <string>

namespace Vantor {

class BaseScene;
class ISceneController;
class ICoroutineManager;
class IEventOperation;
class ICommandOperation;
class IEngineObjectPoolManager;
class ITimerManager;
class IClownController;
// Provided by the layers above.
class IUIManager;
class IAlertManager;
class IAssetsManager;
class ISpriteManager;
class IAudioManager;
class IConfigReader;
class IHttpController;
class ILanguageManager;
class IGameSetting;

}  // namespace Vantor

class DataManager;
class IEffectMannager;

namespace Vantor {

class GI {
public:
    static constexpr const char* Version = "1.4.8 - 2021.06.07";

    static ISceneController* SceneCtrl();
    static ICoroutineManager* CoroutineMgr();
    static IEventOperation* EventCtrl();
    static ICommandOperation* CmdCtrl();
    static IEngineObjectPoolManager* PoolMgr();
    static ITimerManager* TimerMgr();
    static IClownController* ClownCtrl();

    static IUIManager* UIMgr() { return Get(uiMgr_); }
    static IAlertManager* AlertMgr() { return Get(alertMgr_); }
    static IAssetsManager* AssetMgr() { return Get(assetMgr_); }
    static ISpriteManager* SpriteMgr() { return Get(spriteMgr_); }
    static IAudioManager* AudioMgr() { return Get(audioMgr_); }
    static IConfigReader* Config() { return Get(config_); }
    static IHttpController* Http() { return Get(http_); }
    static ILanguageManager* Language() { return Get(language_); }
    static IGameSetting* Settings() { return Get(settings_); }
    static ::DataManager* Data() { return Get(data_); }
    static ::IEffectMannager* Effect() { return Get(effect_); }

    // How the layers above hand in their managers (a getter, so a manager
    // made on first use is still made on first use).
    template <class T>
    using Provider = std::function<T*()>;
    static void ProvideUIMgr(Provider<IUIManager> p) { uiMgr_ = std::move(p); }
    static void ProvideAlertMgr(Provider<IAlertManager> p) { alertMgr_ = std::move(p); }
    static void ProvideAssetMgr(Provider<IAssetsManager> p) { assetMgr_ = std::move(p); }
    static void ProvideSpriteMgr(Provider<ISpriteManager> p) { spriteMgr_ = std::move(p); }
    static void ProvideAudioMgr(Provider<IAudioManager> p) { audioMgr_ = std::move(p); }
    static void ProvideConfig(Provider<IConfigReader> p) { config_ = std::move(p); }
    static void ProvideHttp(Provider<IHttpController> p) { http_ = std::move(p); }
    static void ProvideLanguage(Provider<ILanguageManager> p) { language_ = std::move(p); }
    static void ProvideSettings(Provider<IGameSetting> p) { settings_ = std::move(p); }
    static void ProvideData(Provider<::DataManager> p) { data_ = std::move(p); }
    static void ProvideEffect(Provider<::IEffectMannager> p) { effect_ = std::move(p); }

    // Steps 4 and 5 of the one-time initialisation: reading the configuration
    // manager (which loads the language and audio tables) and the template
    // registry's load step.
    static void SetConfigBootstrap(std::function<void()> hook) { configBootstrap_ = std::move(hook); }
    static void SetPrefabsLoad(std::function<void()> hook) { prefabsLoad_ = std::move(hook); }

    // The current scene logic object as its class (framework use).
    static BaseScene* CurrentScene();
    // Whether the caller runs on the main thread (GI answers only there).
    static bool OnMainThread();
    // Runs the one-time initialisation if it has not run (every accessor does).
    static void EnsureInitialized();
    // Forgets that the initialisation ran (tests that check it).
    static void ResetInitializationForTests();

private:
    // On the main thread: runs the initialisation if needed and says yes.
    static bool Ready();
    template <class T>
    static T* Get(const Provider<T>& p) {
        return Ready() && p ? p() : nullptr;
    }

    static inline Provider<IUIManager> uiMgr_;
    static inline Provider<IAlertManager> alertMgr_;
    static inline Provider<IAssetsManager> assetMgr_;
    static inline Provider<ISpriteManager> spriteMgr_;
    static inline Provider<IAudioManager> audioMgr_;
    static inline Provider<IConfigReader> config_;
    static inline Provider<IHttpController> http_;
    static inline Provider<ILanguageManager> language_;
    static inline Provider<IGameSetting> settings_;
    static inline Provider<::DataManager> data_;
    static inline Provider<::IEffectMannager> effect_;
    static inline std::function<void()> configBootstrap_;
    static inline std::function<void()> prefabsLoad_;
};

}  // namespace Vantor
