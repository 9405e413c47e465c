/*
 * Runs a message dialog with one OK button or with OK and Cancel. OnCreate finds the parts in the
 * template, wires the clicks and fills in the language texts; ShowAlertOK or ShowAlertAndCancel
 * then chooses the buttons and sets the message. A click goes to Finish, which reports the result
 * and closes the panel. Parts missing from the template stay null, and the setters skip them.
 */
#include "ui/alert/AlertOK.h"

#include <optional>

#include "config/language/LanguageManager.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor {
namespace {

// Returns null after a warning when the child or its component is missing, so an incomplete
// template doesn't stop the setup.
template <class T>
T* PartAt(Engine::Entity& root, const char* path) {
    Engine::Entity* child = root.FindChild(path);
    T* part = child ? child->GetComponent<T>() : nullptr;
    if (!part) VantorFrameworkLog::Warning("AlertOK: the template has no '{0}'", std::string(path));
    return part;
}

void SetLabel(Engine::TextLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(Engine::Component* part, bool shown) {
    if (part) part->GetEntity().SetActive(shown);
}

// The player's language text for `key`, when the language table knows it.
std::optional<std::string> LanguageText(const char* key) {
    ILanguageManager* language = GI::Language();
    return language ? language->GetText(key) : std::nullopt;
}

}  // namespace

void AlertOK::OnCreate() {
    Engine::Entity& root = GetEntity();
    titleBG_ = root.FindChild("titleBG");
    titleText_ = PartAt<Engine::TextLabel>(root, "titleBG/titleText");
    messageText_ = PartAt<Engine::TextLabel>(root, "messageText");
    okBtn_ = PartAt<Engine::Button>(root, "okBtn");
    okBtnText_ = PartAt<Engine::TextLabel>(root, "okBtn/okBtnText");
    okBtn1_ = PartAt<Engine::Button>(root, "okBtn1");
    ok1BtnText_ = PartAt<Engine::TextLabel>(root, "okBtn1/ok1BtnText");
    cancelBtn_ = PartAt<Engine::Button>(root, "cancelBtn");
    cancelBtnText_ = PartAt<Engine::TextLabel>(root, "cancelBtn/cancelBtnText");

    // The listeners hold a Ref and check it on each click, since the dialog may be gone by then.
    Engine::Ref<AlertOK> self(this);
    auto finishWith = [self](const char* result) {
        return [self, result] {
            if (AlertOK* dialog = self.Get()) dialog->Finish(result);
        };
    };
    if (okBtn()) okBtn()->AddListener(finishWith(kOK));
    if (okBtn1()) okBtn1()->AddListener(finishWith(kOK));
    if (cancelBtn()) cancelBtn()->AddListener(finishWith(kCancel));

    // Comes after the label lookups, because the setters write through them; a text the language
    // table lacks leaves the template's own caption in place.
    if (auto text = LanguageText("AlertOK-Title")) SetTitleText(*text);
    if (auto text = LanguageText("Common-OK")) SetOKBtnTitle(*text);
    if (auto text = LanguageText("Common-Cancel")) SetCancelBtnTitle(*text);
}

void AlertOK::Finish(const char* result) {
    // Reported before closing, and as std::string, because AlertManager's callback casts to
    // exactly that type; a const char* would match neither button.
    Result(std::string(result));
    Close();
}

void AlertOK::SetMessage(const std::string& message) { SetLabel(messageText(), message); }

void AlertOK::ShowAlertOK(const std::string& message) {
    SetShown(okBtn(), true);
    SetShown(okBtn1(), false);
    SetShown(cancelBtn(), false);
    SetMessage(message);
}

void AlertOK::ShowAlertAndCancel(const std::string& message) {
    SetShown(okBtn(), false);
    SetShown(okBtn1(), true);
    SetShown(cancelBtn(), true);
    SetMessage(message);
}

void AlertOK::IsShowTitle(bool show) {
    if (Engine::Entity* title = titleBG()) title->SetActive(show);
}

void AlertOK::SetTitleText(const std::string& text) { SetLabel(titleText(), text); }

void AlertOK::SetOKBtnTitle(const std::string& text) {
    // Both OK buttons get the caption, so it is right whichever layout is shown later.
    SetLabel(okBtnText(), text);
    SetLabel(ok1BtnText(), text);
}

void AlertOK::SetCancelBtnTitle(const std::string& text) { SetLabel(cancelBtnText(), text); }

}  // namespace Vantor
