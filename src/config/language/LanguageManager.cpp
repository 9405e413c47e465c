/*
 * Finds texts and sprite names by key and settles which language they are shown in. Both getters
 * go through ContentOfType, which tells a row that yields nothing from a row of the wrong type. No
 * language is remembered here: CurLanguage works it out from the device on each call.
 */
#include "config/language/LanguageManager.h"

#include <memory>

#include "engine/services/Device.h"
#include "config/language/Language.h"
#include "config/language/LanguageChangedEvent.h"
#include "config/language/LanguageConfig.h"
#include "engine/core/Log.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkException.h"
#include "framework/events/IEventLoop.h"

namespace Vantor {

LanguageManager& LanguageManager::Instance() {
    static LanguageManager instance;
    return instance;
}

// With a list of "English" then "Finnish", "Finnish" comes back unchanged and "Latin" gives
// "English", the front of the list.
std::string LanguageManager::ChooseLanguage(const std::string& deviceLanguage) {
    const Language& supported = Language::Instance();
    if (supported.Supports(deviceLanguage)) return deviceLanguage;
    const auto& list = supported.GetLanguageConfig();
    return list.empty() ? std::string("English") : list.front();
}

std::string LanguageManager::CurLanguage() const { return ChooseLanguage(Engine::Device::Language()); }

std::optional<std::string> LanguageManager::ContentOfType(const std::string& key, const char* type,
                                                          const char* wrongTypeMessage) {
    const LanguageConfigItem* item = LanguageConfig::GetItem(key);
    // The empty type is tested before the comparison below, so a blank row gives nullopt instead
    // of raising the wrong-type exception.
    if (!item || item->type.empty()) return std::nullopt;
    if (item->type != type) throw VantorFrameworkException(wrongTypeMessage);
    return item->content;
}

std::optional<std::string> LanguageManager::GetText(const std::string& _key) const {
    return ContentOfType(_key, "Text", "非Text类型");
}

std::optional<std::string> LanguageManager::GetSprite(const std::string& _key) const {
    return ContentOfType(_key, "Sprite", "非Sprite类型");
}

void LanguageManager::SendChangedEvent(const std::string& eLan, bool isInit) {
    IEventOperation* events = GI::EventCtrl();
    // Without a current scene the event is dropped, not queued, so listeners of a later scene do
    // not receive it.
    if (!events) {
        Engine::Log::Warning("LanguageChangedEvent not sent: there is no current scene");
        return;
    }
    events->SendEvent(std::make_shared<LanguageChangedEvent>(isInit, eLan));
}

}  // namespace Vantor
