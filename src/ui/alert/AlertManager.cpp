/*
 * Opens toasts and dialogs as panels on the alert canvas and turns a dialog's result back into the
 * caller's handlers. Show passes its text as the creation parameter, while the dialog methods
 * create the panel first, then check its type and set message and buttons. The result travels as a
 * std::any holding a string, which AlertOK::Finish fills and the callback given to Create reads.
 */
#include "ui/alert/AlertManager.h"

#include <any>

#include "framework/VantorFrameworkLog.h"
#include "ui/alert/AlertOK.h"
#include "ui/manager/UIManager.h"

namespace Vantor {
namespace {

class AlertOK* AsDialog(IUIPanelBehaviour* panel) {
    if (!panel) return nullptr;
    auto* dialog = dynamic_cast<class AlertOK*>(panel);
    if (!dialog) VantorFrameworkLog::Error("AlertManager: '{0}' has no AlertOK component", std::string(AlertManager::kAlertOKPath));
    return dialog;
}

bool ResultIs(const std::any& result, const char* text) {
    // The pointer form of any_cast gives null for an empty result or another type, so such a
    // result matches nothing instead of throwing.
    const auto* value = std::any_cast<std::string>(&result);
    return value && *value == text;
}

}  // namespace

AlertManager& AlertManager::Instance() {
    static AlertManager instance;
    return instance;
}

IUIPanelBehaviour* AlertManager::Show(const std::string& str, const std::string& customPath) {
    UIManager& ui = UIManager::Instance();
    // The text is wrapped as std::string, the type Alert::Init looks for; another type would show
    // an empty label.
    return ui.Create(customPath.empty() ? std::string(kAlertPath) : customPath, std::any(str), PanelMaskMode::None,
                     ui.AlertCanvas(), {});
}

class AlertOK* AlertManager::AlertOK(const std::string& _message, std::function<void()> _onOkBtnClick) {
    UIManager& ui = UIManager::Instance();
    // The one button shown can only mean OK, so the result isn't looked at.
    auto* dialog = AsDialog(ui.Create(kAlertOKPath, {}, PanelMaskMode::Block, ui.AlertCanvas(),
                                      [onOk = std::move(_onOkBtnClick)](const std::any&) {
                                          if (onOk) onOk();
                                      }));
    if (dialog) dialog->ShowAlertOK(_message);
    return dialog;
}

class AlertOK* AlertManager::AlertOkAndCancel(const std::string& _message, std::function<void()> _onOkBtnClick,
                                              std::function<void()> _onCancelBtnClick) {
    UIManager& ui = UIManager::Instance();
    auto callback = [onOk = std::move(_onOkBtnClick), onCancel = std::move(_onCancelBtnClick)](const std::any& result) {
        if (ResultIs(result, AlertOK::kOK)) {
            if (onOk) onOk();
        } else if (ResultIs(result, AlertOK::kCancel)) {
            if (onCancel) onCancel();
        }
    };
    auto* dialog = AsDialog(ui.Create(kAlertOKPath, {}, PanelMaskMode::Block, ui.AlertCanvas(), std::move(callback)));
    if (dialog) dialog->ShowAlertAndCancel(_message);
    return dialog;
}

}  // namespace Vantor
