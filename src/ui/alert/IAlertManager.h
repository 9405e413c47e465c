#pragma once

#include <functional>
#include <string>

namespace Vantor {

class IUIPanelBehaviour;
class AlertOK;

// Toasts and confirmation dialogs on the alert canvas.
class IAlertManager {
public:
    virtual ~IAlertManager() = default;

    // A two-second toast showing `str`, from `customPath` or the standard
    // template when it is empty. nullptr when the template is missing.
    virtual IUIPanelBehaviour* Show(const std::string& str, const std::string& customPath = {}) = 0;
    // A dialog with one OK button; `_onOkBtnClick` (if given) runs once the
    // dialog is gone, however it closed.
    virtual class AlertOK* AlertOK(const std::string& _message, std::function<void()> _onOkBtnClick = {}) = 0;
    // A dialog with OK and Cancel; the matching callback runs once it is gone.
    virtual class AlertOK* AlertOkAndCancel(const std::string& _message, std::function<void()> _onOkBtnClick = {},
                                            std::function<void()> _onCancelBtnClick = {}) = 0;
};

}  // namespace Vantor
