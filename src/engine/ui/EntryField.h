#pragma once
// Single-line text entry, in the two kinds templates name: `InputField`
// (basic) and `StyledInputField` (styled); they differ only in the labels
// their templates carry. The field shows its text in the child label
// "Text" and, while the text is empty, activates the child "Placeholder"
// (whose label gets the placeholder string when one is set).
//
// Keyboard input comes from the window, which calls InsertText / Backspace /
// Submit on EventSystem::FocusedField(). Characters are appended at the end
// (no caret). An edit begins with the selection or the first key and ends,
// once, with Submit or when the field loses the selection.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class EntryField : public Selectable {
public:
    // What may be typed: anything printable; an e-mail address (letters,
    // digits, one '@', ". _ - +", no two dots in a row); an integer (digits,
    // a leading '-').
    enum class ContentType { Standard, Email, Integer };

    // The entered text.
    const std::string& GetText() const { return text_; }
    // Keeps what the content type and character limit allow; listeners
    // hear a real change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // The hint for the Placeholder label (empty: the label keeps its own text).
    const std::string& Placeholder() const { return placeholder_; }
    void Placeholder(std::string text);
    // Characters allowed (0: no limit); shortens the text when lowered.
    int CharacterLimit() const { return characterLimit_; }
    void CharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    // Filters the current text through the new type.
    void SetContentType(ContentType type);

    // Typing, from the window: appends what the rules allow.
    void InsertText(std::string_view utf8);
    // Removes the last character.
    void Backspace();
    // Return / Done: ends the edit and gives up the selection.
    void Submit();
    // Whether the event system has this field selected (keys go to it).
    bool IsFocused() const;

    // Every change of the text, with the new text.
    Listeners<const std::string&>& OnValueChanged() { return onValueChanged_; }
    // The end of an edit, with the final text.
    Listeners<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void SerializeFields(Fields& fields) override;

protected:
    void OnEnable() override { ShowText(); }
    void OnSelected() override { editing_ = IsInteractable(); }
    void OnDeselected() override { EndEdit(); }

private:
    // `text` with what the rules reject left out.
    std::string Filter(std::string_view text, std::string base) const;
    bool Accepts(const std::string& current, char32_t code) const;
    void Assign(std::string text, bool notify);
    void EndEdit();
    void ShowText();

    std::string text_;
    std::string placeholder_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool editing_ = false;
    Listeners<const std::string&> onValueChanged_;
    Listeners<const std::string&> onEndEdit_;
};

// The basic entry field.
class InputField final : public EntryField {};

// The styled entry field.
class StyledInputField final : public EntryField {};

void to_json(nlohmann::json& j, const EntryField::ContentType& type);
void from_json(const nlohmann::json& j, EntryField::ContentType& type);

}  // namespace Engine
