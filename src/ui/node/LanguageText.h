#pragma once
// How a label shows the language text of a key, shared by the text widgets
// and the language components: a missing key is logged and the label kept.
#include <string>

namespace Engine {
class TextLabel;
}

namespace Vantor {

struct LanguageText {
    // The warning logged before the key when a key has no text.
    static constexpr const char* kMissingKey = "not found Language key:";
    // Sets the label's text to the text of `key`; false (logged) when there is none.
    static bool Apply(Engine::TextLabel& label, const std::string& key);
};

}  // namespace Vantor
