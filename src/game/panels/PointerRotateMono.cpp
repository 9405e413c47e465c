#include "game/panels/PointerRotateMono.h"

#include "engine/core/Entity.h"
#include "game/GameParts.h"
#include "game/data/DataManager.h"

void PointerRotateMono::OnCreate() {
    multioleText = GameParts::Get<Engine::TextLabel>(GetEntity(), "multioleText");
    const DataManager& data = DataManager::Instance();
    const int level = data.Level();
    if (level >= 1 && level <= static_cast<int>(data.levelMoney.size())) baseMoney = data.levelMoney[level - 1];
    // The pointer starts on the first segment; show its payout before the
    // clip's first event arrives.
    RefreshTextHandler(0);
}

void PointerRotateMono::RefreshTextHandler(int index) {
    const int count = static_cast<int>(multipleArray.size());
    // A negative index (bad clip data) still names a segment.
    const int segment = ((index % count) + count) % count;
    multiple = multipleArray[segment];
    if (multioleText) multioleText->SetText(std::to_string(multiple * baseMoney));
}

void PointerRotateMono::OnAnimationEvent(const std::string& function, int intParameter) {
    if (function == kRefreshEvent) RefreshTextHandler(intParameter);
}
