#include "app/Registration.h"

#include "ads/wrappers/AdWrapperRegistration.h"
#include "config/ConfigLayer.h"
#include "config/InstallNetAndSettings.h"
#include "config/assets/AssetsManager.h"
#include "config/assets/SpriteManager.h"
#include "config/audio/InstallAudio.h"
#include "config/language/FontDefine.h"
#include "config/settings/DeviceSettings.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/media/AnimationComponents.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Font.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiComponents.h"
#include "framework/GameLoader.h"
#include "game/GameRegistration.h"
#include "kits/plexa/PlexaKitRegistration.h"
#include "kits/qel/QelRegistration.h"
#include "reward/RewardRegistration.h"
#include "ui/manager/UiLayer.h"
#include "ui/UiNodeRegistration.h"

namespace App {
namespace {

// A label's font by name: the built-in ones, then the font bundle; an empty
// name means the current language's font.
std::shared_ptr<Engine::Font> ResolveFont(const std::string& name) {
    if (name.empty()) return Vantor::FontDefine::CurrentFont();
    if (auto builtIn = Engine::Font::BuiltIn(name)) return builtIn;
    if (auto bundled = Vantor::FontDefine::BundleFont(name)) return bundled;
    return Vantor::FontDefine::CurrentFont();
}

}  // namespace

void RegisterEverything(const RegistrationOptions& options) {
    Engine::RegisterUiComponents();
    Engine::RegisterAnimationComponents();
    Engine::PhysicsWorld::RegisterComponents();
    Engine::AudioSystem::Init(options.headless);

    Vantor::InstallConfigLayer();
    Vantor::InstallNetAndSettings();
    Vantor::InstallAudio();
    Vantor::SpriteManager::ProvideToGI();
    Vantor::InstallUiLayer();
    Vantor::InstallUiNodes();
    Vantor::GameLoader::KeepPlatformLog(options.keepPlatformLog);
    Engine::ComponentRegistry::Register<Vantor::GameLoader>("GameLoader");
    GameRegistration::RegisterGame();
    Plexa::RegisterPlexaKit();
    Qel::RegisterQelSdk();
    Brisa::RegisterRewardComponents();
    // The hub makes its ad wrappers when it is first touched (the loading
    // screen), so their factory must be in place before any scene loads.
    Brisa::RegisterAdWrappers();
    // Settings choose the device language, so they come before any table.
    Vantor::DeviceSettings::Apply();

    Engine::Image::SetSpriteResolver(
        [](const std::string& name) { return Vantor::SpriteManager::Instance().GetSprite(name); });
    Engine::TextLabel::SetFontResolver(ResolveFont);
}

void UnregisterEverything() {
    Engine::Resources::UnloadAll();
    Engine::AudioSystem::Shutdown();
}

}  // namespace App
