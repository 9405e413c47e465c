#pragma once
// Shows and grants one lucky-wheel reward item [kind, sub, amount] as soon
// as it opens: coins, props or exchange chances. Cash items are paid by the
// reward kit, not here.

#include <any>
#include <array>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/manager/UIPanelBehaviour.h"

class RewardPanel : public Vantor::UIPanelBehaviour {
public:
    // The template path the wheel opens.
    static constexpr const char* kPath = "Prefabs/Panels/RewardPanel";
    // A reward item: kind (1 coins, 2 props, 3 cash, 4 exchange chance), sub, amount.
    using Item = std::array<int, 3>;

    Engine::Image* icon = nullptr;
    Engine::TextLabel* numText = nullptr;
    Engine::Button* continueBtn = nullptr;
    // The rotating light behind the icon.
    Engine::Transform* lightImg = nullptr;
    // The item shown; empty when the parameter was not an item.
    std::optional<Item> data;

    // The item from a panel parameter (std::vector<int> of three, or
    // std::array<int, 3>); empty for anything else.
    static std::optional<Item> ItemFromParam(const std::any& param);
    // The icon sprite of an item, or empty when the item grants nothing here.
    static std::string IconSprite(const Item& item);

    void Init(const std::any& param) override;
    // Kills the light, then closes.
    void Close() override;

protected:
    void OnCreate() override;

private:
    // Adds the item to the player's counters.
    static void Grant(const Item& item);
};
