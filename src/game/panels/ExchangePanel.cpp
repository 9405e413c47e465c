/*
 * Replaces this panel with a newly created wheel. OnGotoSpin closes itself first, then the last
 * listed wheel not yet marked for destruction, and only then creates the new one.
 */
#include "game/panels/ExchangePanel.h"

#include <vector>

#include "engine/core/Entity.h"
#include "game/GameParts.h"
#include "ui/manager/UIManager.h"

void ExchangePanel::OnCreate() { gotoSpinBtn = GameParts::Get<Engine::Button>(GetEntity(), "gotoSpinBtn"); }

void ExchangePanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    Engine::Ref<ExchangePanel> self(this);
    if (gotoSpinBtn) {
        gotoSpinBtn->AddListener([self] {
            if (ExchangePanel* panel = self.Get()) panel->OnGotoSpin();
        });
    }
}

void ExchangePanel::OnGotoSpin() {
    // A repeated tap during closing must not open a second wheel.
    if (IsClosing()) return;
    Close();
    Vantor::UIManager& ui = Vantor::UIManager::Instance();
    std::vector<Vantor::IUIPanelBehaviour*>& panels = ui.GetAllPanelList();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        Vantor::IUIPanelBehaviour* panel = *it;
        if (!panel || panel->PanelObject().IsMarkedForDestroy()) continue;
        if (panel->Behaviour().mono()->TypeName() != kSpinPanelType) continue;
        panel->Close();
        ui.RemovePanel(panel);
        // Stop at the first match: the loop walks the manager's own list by reference, and its
        // iterator may not survive the removal.
        break;
    }
    ui.Create(kSpinPanelPath, {}, Vantor::PanelMaskMode::None, ui.MainCanvas(), {});
}
