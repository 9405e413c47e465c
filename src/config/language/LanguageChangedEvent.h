#pragma once

#include <string>

#include "framework/events/BaseEvent.h"

namespace Vantor {

// Sent when the texts should be shown again in `eLanguage` (and once at start,
// with `isInit`), so every language label refreshes itself.
class LanguageChangedEvent : public BaseEvent {
public:
    LanguageChangedEvent() = default;
    LanguageChangedEvent(bool init, std::string language) : isInit(init), eLanguage(std::move(language)) {}

    bool isInit = false;
    std::string eLanguage;
};

}  // namespace Vantor
