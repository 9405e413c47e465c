/*
 * Fills the label at creation and again on each language change, looking the label up anew each
 * time.
 */
#include "ui/language/LanguageLabel.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"
#include "ui/node/LanguageText.h"

namespace Vantor {

Engine::TextLabel* LanguageLabel::text() const { return GetEntity().GetComponent<Engine::TextLabel>(); }

void LanguageLabel::OnCreate() {
    // Leaves before subscribing too, so a key set after creation does not make the label follow
    // language changes.
    if (key.empty()) return;
    Refresh();
    AddEvent(this, &LanguageLabel::OnLanguageChanged);
}

void LanguageLabel::OnLanguageChanged(LanguageChangedEvent&) { Refresh(); }

void LanguageLabel::Refresh() {
    Engine::TextLabel* label = text();
    if (!label) return;
    BeforeFill(*label);
    LanguageText::Apply(*label, key);
}

void LanguageLabel::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("key", key);
}

}  // namespace Vantor
