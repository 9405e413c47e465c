/*
 * Looks a key up through GI's language manager and writes the text found to a label.
 */
#include "ui/node/LanguageText.h"

#include "config/language/LanguageManager.h"
#include "engine/ui/TextLabel.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {

bool LanguageText::Apply(Engine::TextLabel& label, const std::string& key) {
    ILanguageManager* language = GI::Language();
    // Having no language manager counts as a missing key, so the label keeps its old text.
    std::optional<std::string> text = language ? language->GetText(key) : std::nullopt;
    if (!text) {
        VantorFrameworkLog::Warning(std::string(kMissingKey) + key);
        return false;
    }
    label.SetText(std::move(*text));
    return true;
}

}  // namespace Vantor
