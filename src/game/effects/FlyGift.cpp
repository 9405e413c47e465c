/*
 * Flies a gift along waypoints and turns a tap on it into a rewarded video followed by a cash
 * offer. OnCreate copies the waypoints and starts a path tween whose end calls DestorySelf. A tap
 * adds one closed and one fail handler; whichever fires removes the other. A closed ad removes the
 * gift, rewarded or not, while a failed one leaves it flying.
 */
#include "game/effects/FlyGift.h"

#include <memory>

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "framework/VantorFrameworkLog.h"
#include "game/GameParts.h"
#include "reward/PPAdsCtrl.h"
#include "reward/PPCurrencyCofig.h"

void FlyGift::OnCreate() {
    gift = GameParts::Find(GetEntity(), "gift");
    if (!gift) GameParts::ReportMissing(GetEntity(), "gift");
    pathRoot = GameParts::Find(GetEntity(), "pathRoot");
    if (!pathRoot) GameParts::ReportMissing(GetEntity(), "pathRoot");
    paths.clear();
    if (pathRoot) {
        // The waypoints are read once, so moving them later does not change the running path.
        for (size_t i = 0; i < pathRoot->ChildCount(); ++i) paths.push_back(pathRoot->Child(i)->GetTransform().LocalPosition());
    }
    if (!gift || paths.empty()) return;
    Engine::PathOptions options;
    options.type = Engine::PathType::Linear;
    options.resolution = 10;
    options.orientToPath = true;
    tween = Engine::Tweens::LocalPathTo(gift->GetTransform(), paths, flySeconds, options);
    tween.SetEase(Engine::Ease::Linear).OnComplete([this] { DestorySelf(); });
}

void FlyGift::OnPointerClick(const Engine::PointerEvent&) {
    Vantor::VantorFrameworkLog::Info("点击打开宝箱");
    Engine::Ref<FlyGift> self(this);
    Brisa::PPAdsCtrl& ads = Brisa::PPAdsCtrl::Instance();
    // ads is bound to the object Instance() returns, not to this stack frame, so the handlers can
    // use it after the click has returned.
    ads.ShowRewardAds(adEntry, [self, &ads] {
        // Each outcome drops the other's handler, so a later ad of another
        // screen never reaches this gift.
        auto failToken = std::make_shared<int>(0);
        // This handler is added before the fail token exists, so it reads the token through the
        // shared int, which the second Add fills in.
        int closedToken = ads.RewardedAdsClosed.Add(
            [self, failToken, &ads](const std::string&, bool isReward, const Plexa::CallbackInfo*) {
                ads.RewardedAdsFail.Remove(*failToken);
                if (isReward) {
                    // The video was watched: the kit credits the cash even
                    // when the level has cleared the gift meanwhile.
                    ads.ShowPPAds(adEntry, PPCurrencyCofig::coin,
                                  [&ads] { ads.CollectAdFinish.Add([](bool) {}); });
                }
                if (FlyGift* gift = self.Get()) gift->DestorySelf();
            });
        *failToken = ads.RewardedAdsFail.Add(
            [closedToken, &ads](const std::string&, const std::string&, const std::string&) {
                ads.RewardedAdsClosed.Remove(closedToken);
            });
    });
}

// Both the tween's end and a closed ad lead here, so the mark check keeps a second call from
// destroying the entity again.
void FlyGift::DestorySelf() {
    if (!GetEntity().IsMarkedForDestroy()) Engine::Entity::Destroy(&GetEntity());
    tween.Kill();
}

void FlyGift::OnDestroy() {
    tween.Kill();
    BaseBehaviour::OnDestroy();
}
