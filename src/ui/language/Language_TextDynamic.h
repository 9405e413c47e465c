#pragma once
// Hands the language text of `key` to its owner's callback on every language
// change, for texts the owner composes itself.
#include <functional>
#include <string>

#include "config/language/LanguageChangedEvent.h"
#include "framework/scene/BaseBehaviour.h"

namespace Vantor {

class Language_TextDynamic : public BaseBehaviour {
public:
    // The language key (template value); empty: the component does nothing.
    std::string key;
    // The text last read for `key` (empty for a missing key).
    std::string DynamicString;
    // Gets the text after each language change.
    std::function<void(const std::string&)> DynamicTextAction;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(LanguageChangedEvent& ev);
};

}  // namespace Vantor
