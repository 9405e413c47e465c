#include "game/effects/MoneyFly.h"

#include <string>

#include "config/audio/IAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "framework/GI.h"
#include "game/GameParts.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"

int MoneyFly::Amount() const {
    const DataManager& d = DataManager::Instance();
    return data ? d.Multiple * data->value : bonus;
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
    StartOnceTimer([this](Vantor::ITimer&) { Fly(); }, showSeconds);
}

void MoneyFly::Fly() {
    if (moneyText) moneyText->GetEntity().SetActive(false);
    Engine::Tweens::LocalMoveTo(GetTransform(), {0, 0, 0}, flySeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { Arrive(); });
}

void MoneyFly::Arrive() {
    if (Vantor::IAudioManager* audio = Vantor::GI::AudioMgr()) audio->PlayEffect("FlyCoin.mp3");
    // Computed again: the doubling may have ended while the coins flew.
    DataManager& d = DataManager::Instance();
    d.Money(d.Money() + Amount());
    // Mid-level coins wait for the next save; these would otherwise be lost
    // with the process until the next level ends.
    if (d.CurState == CurState::End || d.Level() != m_level) ArchiveLocalRWTool::AsyncSaveArchive();
    Engine::Entity::Destroy(&GetEntity());
}

void MoneyFly::OnDestroy() {
    BaseBehaviour::OnDestroy();
    Engine::Tweens::KillAll(GetTransform());
}
