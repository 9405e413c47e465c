/*
 * Creation and language change both end in Refresh, which looks the label up anew and lets
 * LanguageText::Apply fill it from `key`. A key still empty in OnCreate means no subscription, so
 * one set later gets no updates.
 */
#include "ui/language/Language_RichText.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"
#include "ui/node/LanguageText.h"

namespace Vantor {

Engine::TextLabel* Language_RichText::text() const { return GetEntity().GetComponent<Engine::TextLabel>(); }

void Language_RichText::OnCreate() {
    if (key.empty()) return;
    Refresh();
    AddEvent(this, &Language_RichText::OnLanguageChanged);
}

void Language_RichText::OnLanguageChanged(LanguageChangedEvent&) { Refresh(); }

void Language_RichText::Refresh() {
    Engine::TextLabel* label = text();
    if (!label) return;
    LanguageText::Apply(*label, key);
}

void Language_RichText::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("key", key);
}

}  // namespace Vantor
