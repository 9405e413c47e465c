/*
 * Implements the alert service behind IAlertManager: a toast and two forms of dialog. The dialog
 * methods return null when no panel was created or it lacks the AlertOK component, so callers must
 * check.
 */
#pragma once

#include "ui/alert/IAlertManager.h"

namespace Vantor {

class AlertManager : public IAlertManager {
public:
    // The toast's template.
    static constexpr const char* kAlertPath = "FrameworkPrefabs/CW_Alert";
    // The dialog's template.
    static constexpr const char* kAlertOKPath = "FrameworkPrefabs/CW_AlertOK";

    // The process-wide service, made on first use.
    static AlertManager& Instance();

    IUIPanelBehaviour* Show(const std::string& str, const std::string& customPath = {}) override;
    // `class` is needed here: inside this class the plain name AlertOK means the method.
    class AlertOK* AlertOK(const std::string& _message, std::function<void()> _onOkBtnClick = {}) override;
    class AlertOK* AlertOkAndCancel(const std::string& _message, std::function<void()> _onOkBtnClick = {},
                                    std::function<void()> _onCancelBtnClick = {}) override;

private:
    AlertManager() = default;
};

}  // namespace Vantor
