#pragma once
// The lucky wheel: eight sectors, one spin per rewarded video. The wheel
// turns for 3 seconds, slowing down, and stops on a sector drawn by weight;
// then the sector's reward is given: coins, props or an exchange chance
// through the reward panel (hung inside the wheel), cash through the reward
// kit's pop-up.
//
// Three wheels, chosen when the panel opens from the reward kit's state:
// 1 without the kit (coins and props), 2 with the kit open (cash sectors),
// 3 with the kit open and a cash-out target within reach (cash and exchange
// sectors, and a bar counting spins: every fifth spin also gives an exchange
// chance). The variant stays for the panel's life.
//
// Sector i of a wheel is drawn so that a turn of 45 × i degrees brings it
// under the pointer; every spin comes to rest exactly there, whatever the
// wheel's angle before. The sectors' icons and amounts are filled from the
// variant's items, so what a wheel shows is always what it pays.

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/data/EventConfig.h"
#include "game/panels/RewardPanel.h"
#include "ui/manager/UIPanelBehaviour.h"

class LucklySpinPanel : public Vantor::UIPanelBehaviour {
public:
    static constexpr const char* kPath = "Prefabs/Panels/LucklySpinPanel";
    // The ad entry of a spin and the reward kit's events of the cash sectors.
    static constexpr const char* kAdEntry = "qwer";
    static constexpr const char* kPayPalEvent = "WheelPP";
    static constexpr const char* kAmazonEvent = "WheelAM";
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kSectorDegrees = 45.0f;
    static constexpr int kSectors = 8;
    // Spins of the third wheel per extra exchange chance.
    static constexpr int kSpinsPerChance = 5;

    using Item = RewardPanel::Item;

    // Parent of the three wheels, variant 1 to 3 in child order.
    Engine::Transform* turnTable = nullptr;
    Engine::Button* closeBtn = nullptr;
    // Two spin buttons with the same action (the big button and the hub).
    Engine::Button* spin1 = nullptr;
    Engine::Button* spin2 = nullptr;
    // Where the wheel's reward panels are hung.
    Engine::Transform* rewardRoot = nullptr;
    // The progress bar group (third wheel only).
    Engine::Transform* tick = nullptr;
    // Spin progress 0 to 1 and as "{0}/5".
    Engine::Slider* slider = nullptr;
    Engine::TextLabel* sliderText = nullptr;
    // The children of turnTable.
    std::vector<Engine::Transform*> trans;
    // The wheel in use, its eight items and its weights (one of DataManager's
    // branch1 ... branch3, by identity).
    Engine::Transform* curTurntable = nullptr;
    std::vector<Item> curLucklyItems;
    const std::array<int, 8>* curBranchWeight = nullptr;
    // The sector of the current (or last) spin; -1 before the first.
    int curPropIndex = -1;
    Engine::Tween rotateTween;
    // Five extra turns per spin.
    Engine::Vec3 defaultRotateAngle{0, 0, 1800};
    bool isRotating = false;

    // The eight items of variant 1, 2 or 3; empty for any other number.
    static std::vector<Item> InitItem(int branch);
    // The sprite and the amount a sector shows for its item ("" when none).
    static std::string SectorSprite(const Item& item);
    static std::string SectorAmount(const Item& item);

    // Whether any cash-out target of the kit can be bought and was not yet
    // received (logs "pp:True" / "am:True" for each one found).
    bool AchieveAnyItem() const;
    // The variant in use, 1 to 3 (0 before Init).
    int Variant() const { return variant_; }

    // The sector a spin lands on, drawn now from curBranchWeight with the
    // shared generator seeded by the local clock's tick count.
    int DrawSector() const;
    // Either spin button: a rewarded video, then the spin.
    void StartRotate();
    // Turns the wheel to rest at offset.z (mod 360) after the extra turns.
    void RotateTween(Engine::Vec3 offset);
    void EndAnimCallback();
    // Gives the reward of `item` (and counts the spin on the third wheel).
    void EndAnimHandle(const Item& item);

    void Init(const std::any& param) override;
    // Closes the panel; a spin still turning is dropped with its reward.
    void Close() override;

protected:
    void OnCreate() override;

private:
    // The spin's video closed.
    void OnRewardedAdsClosed(bool isReward);
    void OnRefreshLucklySpinCount(EventConfig::RefreshLucklySpinCountEvent&);
    // Fills each wheel's sectors with its variant's items.
    void ShowSectors();
    // Opens the reward panel with `item`; inside the wheel or over it.
    void OpenRewardPanel(const Item& item, bool insideWheel);

    int variant_ = 0;
    // The rest angle of the running spin, in [0, 360).
    float restAngle_ = 0;
    // The rays behind the wheel.
    Engine::Transform* lightImg = nullptr;
};
