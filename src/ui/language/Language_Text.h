#pragma once
// Fills its plain label with the language text of `key` in the current
// language's font, and again on every language change.

#include "ui/language/LanguageLabel.h"

namespace Vantor {

class Language_Text : public LanguageLabel {
protected:
    void BeforeFill(Engine::TextLabel& label) override;
};

}  // namespace Vantor
