/*
 * Holds a field's text to its content type and character limit, and reports edits. Text from
 * setters, typing and rule changes goes through Filter, which asks Accepts about one character at
 * a time, and then Assign, which stores a real change, updates the child labels and may notify.
 * The editing_ flag marks an open edit, so EndEdit reports it once whether Submit or a deselection
 * closes it.
 */
#include "engine/ui/EntryField.h"

#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/EnumJson.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

constexpr EnumName<EntryField::ContentType> kTypeNames[] = {
    {EntryField::ContentType::Standard, "standard"},
    {EntryField::ContentType::Email, "email"},
    {EntryField::ContentType::Integer, "integer"},
};

bool IsAsciiAlnum(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

void to_json(nlohmann::json& j, const EntryField::ContentType& t) { EnumToJson<EntryField::ContentType>(j, t, kTypeNames); }
void from_json(const nlohmann::json& j, EntryField::ContentType& t) {
    EnumFromJson<EntryField::ContentType>(j, t, kTypeNames);
}

// Judges c as the next character after current, the text kept so far, so position rules need only
// look back. The limit counts characters, not bytes.
bool EntryField::Accepts(const std::string& current, char32_t c) const {
    if (characterLimit_ > 0 && Utf8::Count(current) >= static_cast<size_t>(characterLimit_)) return false;
    switch (contentType_) {
        case ContentType::Standard:
            // One line: no control characters.
            return c >= 0x20 && c != 0x7F;
        case ContentType::Integer:
            // A minus passes only in first place: "1-2" is kept as "12".
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::Email:
            if (IsAsciiAlnum(c) || c == '_' || c == '-' || c == '+') return true;
            if (c == '@') return current.find('@') == std::string::npos;
            // A dot may neither lead nor follow another dot; with the single '@' rule, "a..b@@c"
            // becomes "a.b@c".
            if (c == '.') return !current.empty() && current.back() != '.';
            return false;
    }
    return false;
}

// Appends to base what passes and skips the rest without stopping. Typing passes the present text
// as base; replacing or rechecking the whole text starts from an empty one.
std::string EntryField::Filter(std::string_view text, std::string base) const {
    for (size_t i = 0; i < text.size(); i += Utf8::SequenceLength(text, i)) {
        const char32_t c = Utf8::Decode(text, i);
        if (Accepts(base, c)) base.append(text.substr(i, Utf8::SequenceLength(text, i)));
    }
    return base;
}

void EntryField::Assign(std::string text, bool notify) {
    // Equal text stops here, so raising the limit or retyping the same value notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    // The labels are updated before listeners run, so a listener sees them matching the text.
    ShowText();
    if (notify) onValueChanged_.Invoke(text_);
}

void EntryField::SetText(std::string text) { Assign(Filter(text, {}), true); }

void EntryField::SetTextWithoutNotify(std::string text) { Assign(Filter(text, {}), false); }

void EntryField::Placeholder(std::string text) {
    placeholder_ = std::move(text);
    ShowText();
}

void EntryField::CharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    // Filtering from the start keeps the leading characters: a limit of 3 turns "hello" into
    // "hel".
    Assign(Filter(text_, {}), true);
}

void EntryField::SetContentType(ContentType type) {
    contentType_ = type;
    Assign(Filter(text_, {}), true);
}

void EntryField::InsertText(std::string_view utf8) {
    if (!IsInteractable()) return;
    // Set before filtering, so even a rejected key opens an edit that will later be reported.
    editing_ = true;
    Assign(Filter(utf8, text_), true);
}

void EntryField::Backspace() {
    if (!IsInteractable() || text_.empty()) return;
    editing_ = true;
    // Shortens a copy because Assign compares with text_; changing text_ in place would look like
    // no change.
    std::string shorter = text_;
    Utf8::PopBack(shorter);
    Assign(std::move(shorter), true);
}

void EntryField::Submit() {
    // Ending the edit first means a deselection caused below finds editing_ false and does not
    // report again.
    EndEdit();
    EventSystem* events = EventSystem::Current();
    if (events && events->CurrentSelected() == this) events->SetSelected(nullptr);
}

bool EntryField::IsFocused() const {
    EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelected() == this;
}

void EntryField::EndEdit() {
    if (!editing_) return;
    // Cleared before the listeners run, so one that submits or deselects the field cannot cause a
    // second report.
    editing_ = false;
    onEndEdit_.Invoke(text_);
}

void EntryField::ShowText() {
    Entity& self = GetEntity();
    if (Entity* label = self.FindChild("Text")) {
        if (auto* text = label->GetComponent<TextLabel>()) text->SetText(text_);
    }
    if (Entity* placeholder = self.FindChild("Placeholder")) {
        placeholder->SetActive(text_.empty());
        if (auto* text = placeholder->GetComponent<TextLabel>(); text && !placeholder_.empty()) {
            text->SetText(placeholder_);
        }
    }
}

void EntryField::SerializeFields(Fields& f) {
    Selectable::SerializeFields(f);
    f("text", text_);
    f("placeholder", placeholder_);
    f("characterLimit", characterLimit_);
    f("contentType", contentType_);
    // Filtering waits until the limit and type are read, as it depends on both. Listeners are not
    // told, and the labels follow in OnEnable.
    if (f.Reading()) {
        if (characterLimit_ < 0) characterLimit_ = 0;
        text_ = Filter(text_, {});
    }
}

}  // namespace Engine
