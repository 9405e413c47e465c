#pragma once
// Fills its rich-text label with the language text of `key` (keeping the
// label's font), and again on every language change.

#include "ui/language/LanguageLabel.h"

namespace Vantor {

class Language_RichText : public LanguageLabel {};

}  // namespace Vantor
