/*
 * OnCreate only subscribes; the text is first read when a language change event arrives, then
 * stored and passed to the owner's callback. A missing manager or text gives an empty string, and
 * the callback still runs.
 */
#include "ui/language/Language_TextDynamic.h"

#include "config/language/LanguageManager.h"
#include "engine/core/Fields.h"
#include "framework/GI.h"

namespace Vantor {

void Language_TextDynamic::OnCreate() {
    if (!key.empty()) AddEvent(this, &Language_TextDynamic::OnLanguageChanged);
}

void Language_TextDynamic::OnLanguageChanged(LanguageChangedEvent&) {
    ILanguageManager* language = GI::Language();
    DynamicString = language ? language->GetText(key).value_or(std::string()) : std::string();
    if (DynamicTextAction) DynamicTextAction(DynamicString);
}

void Language_TextDynamic::OnDestroy() {
    // Releases whatever the owner's callback captured.
    DynamicTextAction = nullptr;
    BaseBehaviour::OnDestroy();
}

void Language_TextDynamic::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("key", key);
}

}  // namespace Vantor
