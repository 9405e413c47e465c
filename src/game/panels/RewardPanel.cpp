/*
 * Turns Init's parameter into an item, checks it, then grants and shows it in the same call, so
 * the continue button has only to close the panel. IconSprite doubles as the check: an item
 * without a sprite is not granted. Each Init with a valid item grants again, so it must run once
 * per reward.
 */
#include "game/panels/RewardPanel.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"
#include "game/panels/PanelCommon.h"

namespace {

std::string ItemText(const RewardPanel::Item& item) {
    std::string text("[");
    text.append(std::to_string(item[0])).append(", ").append(std::to_string(item[1])).append(", ");
    return text.append(std::to_string(item[2])).append("]");
}

}  // namespace

void RewardPanel::OnCreate() {
    const Engine::Entity& root = GetEntity();
    icon = GameParts::Get<Engine::Image>(root, "icon");
    numText = GameParts::Get<Engine::TextLabel>(root, "numText");
    continueBtn = GameParts::Get<Engine::Button>(root, "continueBtn");
    if (Engine::Entity* light = GameParts::Find(root, "lightImg")) {
        lightImg = &light->GetTransform();
    } else {
        GameParts::ReportMissing(root, "lightImg");
    }
}

// Accepts two parameter types; a vector of any length but three is refused, so the indexing below
// stays in range.
std::optional<RewardPanel::Item> RewardPanel::ItemFromParam(const std::any& param) {
    if (const auto* item = std::any_cast<Item>(&param)) return *item;
    if (const auto* list = std::any_cast<std::vector<int>>(&param); list && list->size() == 3) {
        return Item{(*list)[0], (*list)[1], (*list)[2]};
    }
    return std::nullopt;
}

// The sprite depends on kind and sub, never on the amount: [2, 3, 1] gives "luck3" and [1, 4, 500]
// gives "luck7". For kind 4 any sub will do.
std::string RewardPanel::IconSprite(const Item& item) {
    const auto [kind, sub, amount] = item;
    if (kind == 4) return "luck5";
    if (kind == 2 && sub >= 1 && sub <= 4) return "luck" + std::to_string(sub);
    if (kind == 1 && (sub == 1 || sub == 2)) return "luck6";
    if (kind == 1 && (sub == 3 || sub == 4)) return "luck7";
    return {};
}

void RewardPanel::Grant(const Item& item) {
    // This local is the player's store; the panel's own data member is out of reach in a static
    // function.
    DataManager& data = DataManager::Instance();
    const auto [kind, sub, amount] = item;
    if (kind == 4) {
        data.ExchangeCount = PanelCommon::AddClamped(data.ExchangeCount, amount);
        // An exchange chance also sets the spin count back to 0.
        data.LucklySpinCount(0);
    } else if (kind == 2) {
        // Init has already passed the item through IconSprite, so sub is 1 to 4 here.
        data.Prop(sub, PanelCommon::AddClamped(data.Prop(sub), amount));
    } else if (kind == 1) {
        // For coins sub only picks the icon: [1, 3, 500] adds 500.
        data.Money(PanelCommon::AddClamped(data.Money(), amount));
    }
}

void RewardPanel::Init(const std::any& param) {
    UIPanelBehaviour::Init(param);
    data = ItemFromParam(param);
    PanelCommon::StartLightRotation(lightImg);
    if (!data) {
        Vantor::VantorFrameworkLog::Error("RewardPanel: the parameter is not a reward item [kind, sub, amount]; nothing granted");
    } else if (const std::string sprite = IconSprite(*data); sprite.empty()) {
        // Cash items are paid by the reward kit; anything else is nothing to show.
        if ((*data)[0] != 3) Vantor::VantorFrameworkLog::Warning("RewardPanel: unknown reward item " + ItemText(*data));
    } else if ((*data)[2] < 0) {
        // A negative amount would take coins or props away; zero passes and shows "x0".
        Vantor::VantorFrameworkLog::Error("RewardPanel: negative amount in " + ItemText(*data) + "; nothing granted");
    } else {
        Grant(*data);
        if (icon) {
            icon->SpriteName(sprite);
            icon->SetColor({1, 1, 1, 1});  // the template keeps the empty icon clear
            icon->SetNativeSize();
        }
        if (numText) numText->SetText(std::string("x").append(std::to_string((*data)[2])));
    }
    Engine::Ref<RewardPanel> self(this);
    if (continueBtn) {
        continueBtn->AddListener([self] {
            if (RewardPanel* panel = self.Get()) panel->Close();
        });
    }
}

void RewardPanel::Close() {
    // The light's loop has no end of its own, so it is killed before the base class closes the
    // panel.
    if (lightImg) Engine::Tweens::KillAll(*lightImg);
    UIPanelBehaviour::Close();
}
