#include "ui/language/Language_Text.h"

#include "config/language/FontDefine.h"
#include "engine/media/Font.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextLabel.h"
#include "ui/node/LanguageText.h"

namespace Vantor {

Engine::TextLabel* Language_Text::text() const { return GetEntity().GetComponent<Engine::TextLabel>(); }

void Language_Text::OnCreate() {
    if (key.empty()) return;
    Refresh();
    AddEvent(this, &Language_Text::OnLanguageChanged);
}

void Language_Text::OnLanguageChanged(LanguageChangedEvent&) { Refresh(); }

void Language_Text::Refresh() {
    Engine::TextLabel* label = text();
    if (!label) return;
    if (auto font = FontDefine::CurrentFont()) label->SetFont(font, font->Name());
    LanguageText::Apply(*label, key);
}

void Language_Text::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("key", key);
}

}  // namespace Vantor
