#include "game/effects/MoneyFly.h"

#include <string>

#include "config/audio/IAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "framework/GI.h"
#include "framework/events/IEventLoop.h"
#include "game/GameParts.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"
#include "game/data/EventConfig.h"

namespace {

int& InFlight() {
    static int coins = 0;
    return coins;
}

void AnnounceCoins() {
    if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) events->SendEvent<EventConfig::RefreshMoneyEvent>();
}

}  // namespace

int MoneyFly::CreditedInFlight() { return InFlight(); }

int MoneyFly::Amount() const {
    const DataManager& d = DataManager::Instance();
    return data ? d.Multiple * data->value : bonus;
}

void MoneyFly::ShowCredited(int coins) {
    data.reset();
    bonus = coins;
    credited = true;
    Land();
    inFlight_ = coins > 0 ? coins : 0;
    InFlight() += inFlight_;
}

void MoneyFly::OnCreate() {
    moneyText = GameParts::Get<Engine::TextLabel>(GetEntity(), "moneyText");
    m_level = DataManager::Instance().Level();
}

void MoneyFly::Start() {
    if (moneyText) {
        moneyText->GetEntity().SetActive(true);
        moneyText->SetText(std::to_string(Amount()));
    }
    StartOnceTimer([this](Vantor::ITimer&) { Fly(); }, showFor);
}

void MoneyFly::Fly() {
    flying_ = true;
    if (moneyText) moneyText->GetEntity().SetActive(false);
    Engine::Tweens::LocalMoveTo(GetTransform(), {0, 0, 0}, flySeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { Arrive(); });
}

void MoneyFly::Arrive() {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->PlayEffect("FlyCoin.mp3");
    if (credited) {
        // Credited and saved when it was claimed: this fly only shows them land.
        Land();
    } else {
        // Computed again: the doubling may have ended while the coins flew.
        DataManager& d = DataManager::Instance();
        d.Money(d.Money() + Amount());
        // Mid-level coins wait for the next save; these would otherwise be lost
        // with the process until the next level ends.
        if (d.CurState == CurState::End || d.Level() != m_level) ArchiveLocalRWTool::AsyncSaveArchive();
    }
    Engine::Entity::Destroy(&GetEntity());
}

void MoneyFly::Land() {
    if (inFlight_ == 0) return;
    InFlight() -= inFlight_;
    inFlight_ = 0;
    AnnounceCoins();
}

void MoneyFly::OnDestroy() {
    // A fly that never lands (the scene went) still lets the counter show its coins.
    Land();
    BaseBehaviour::OnDestroy();
    Engine::Tweens::KillAll(GetTransform());
}
