// The payout visuals on the real game scene, stepped on the fixed clock: the
// coin fly's credit at arrival, the effect manager's stop callbacks on the
// shipped effect templates, the flying gift's path and taps, and the coin
// counter's count-up.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "config/assets/AssetsManager.h"
#include "config/global/PrefabConfig.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "framework/GI.h"
#include "game/effects/AutoRefreshCoin.h"
#include "game/effects/EffectManager.h"
#include "game/effects/FlyGift.h"
#include "game/effects/MoneyFly.h"
#include "game/effects/ParticleCtrl.h"
#include "game/GameSession.h"
#include "game/hud/GameUICanvas.h"
#include "game/machine/CoinPayout.h"
#include "game/scene/GameCanvas.h"
#include "framework/events/IEventLoop.h"
#include "reward/PPAdsCtrl.h"

namespace {

// Loads the real game scene and steps it on a fixed clock, so that each effect can be checked by
// what it has done at a chosen moment. The fixture leaves the scene running at level 2 with an
// empty `layer` under GameCanvas, and most tests hang their own objects there. Payouts meet in the
// shared player data: a coin fly reads and credits it, and the counter follows it. Removal is
// watched through Engine::Ref, which turns false when its entity goes, where a raw pointer would
// dangle. Waits within a test add up, so changing one shifts the checks after it.
class EffectsTest : public GameTest::GameFixture {
protected:
    EffectsTest() {
        // Past the tutorial, whose guide panel covers the field.
        Data().Level(2);
        LoadScene("GameScene");
        // Has to come after LoadScene, or the start-up would switch the log off again.
        Engine::Log::SetEnabled(true);  // the scene's start-up switches the platform log off
        Engine::Entity* canvas = Engine::Entity::Find("GameCanvas");
        // A constructor cannot use ASSERT_NE, which returns from the function, so a missing canvas
        // is only recorded here.
        EXPECT_NE(canvas, nullptr);
        layer = Engine::Entity::Create("testLayer", canvas, true);
    }

    // The shared_ptr returned lives to the end of the caller's full expression, so
    // `Instantiate(*Template(...))` keeps the template loaded through the call.
    static std::shared_ptr<Engine::Entity> Template(const std::string& path) {
        auto t = Engine::Resources::LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }

    // The first coin fly under the HUD's coin icon, or nullptr.
    static MoneyFly* CoinFly() {
        GameUICanvas* hud = GameUICanvas::Current();
        return hud && hud->moneyIcon ? hud->moneyIcon->GetEntity().GetComponentInChildren<MoneyFly>(true) : nullptr;
    }

    Engine::Entity* layer = nullptr;
};

TEST_F(EffectsTest, CoinFlyShowsTheAmountThenCreditsItOnArrivalAsComputedThen) {
    struct Case {
        const char* what;
        std::optional<OreData> ore;
        // Data().Multiple while the fly is made and shown; the next field replaces it 0.9 s later,
        // before the landing.
        int multipleAtStart;
        int multipleAtArrival;
        int bonus;
        std::string shown;
        int credited;
    };
    // The second case shows 50 * 2 = 100 but pays 50 * 1 = 50, because the multiple is read again
    // on arrival. The third has no ore and pays its bonus of 300 as it stands, although the
    // multiple is 2.
    const std::vector<Case> cases = {
        {"a grab", OreData{20, 1.2f, 1.6f, 3}, 1, 1, 0, "20", 20},
        {"doubling ends while it flies", OreData{50, 1.5f, 2.4f, 4}, 2, 1, 0, "100", 50},
        {"level-end bonus", std::nullopt, 2, 2, 300, "300", 300},
    };
    // The coin icon the fly lands on.
    Engine::Entity* icon = Engine::Entity::Create("moneyIcon", layer, true);
    icon->GetRect()->AnchoredPosition({300, 900});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().Multiple = c.multipleAtStart;
        // At 100 a hook, 3 hooks make the 300 of the bonus case. The count becomes 9 in flight, so
        // a fly that worked its bonus out again would pay 900.
        Data().HoolCount(3);
        const int before = Data().Money();
        Engine::Entity* made = Engine::Entity::Instantiate(*Template("Prefabs/MoneyFly"), {-2, -3, 0}, 0, icon);
        // `made` and `money` dangle once the fly has landed; after that only this reference may be
        // asked.
        Engine::Ref<Engine::Entity> fly(made);
        auto* money = made->GetComponent<MoneyFly>();
        ASSERT_NE(money, nullptr);
        // The amounts are filled in before the clock moves, so the fly's first frame already has
        // them.
        money->data = c.ore;
        money->bonus = c.bonus;
        ASSERT_NE(money->moneyText, nullptr);

        // Times add up from here: the amount shows at 0.5 s, is hidden at 0.9 s, is still unpaid
        // at 1.3 s and is paid at 1.5 s.
        RunFor(0.5);
        EXPECT_EQ(money->moneyText->GetText(), c.shown);
        EXPECT_TRUE(money->moneyText->GetEntity().ActiveInHierarchy());
        RunFor(0.4);
        EXPECT_FALSE(money->moneyText->GetEntity().ActiveInHierarchy()) << "hidden while it flies";
        Data().Multiple = c.multipleAtArrival;
        Data().HoolCount(9);  // hooks count for nothing once the fly is made
        RunFor(0.4);  // 1.3 s
        EXPECT_EQ(Data().Money(), before) << "nothing is credited before arrival";
        ASSERT_TRUE(fly);
        RunFor(0.2);  // 1.5 s
        EXPECT_EQ(Data().Money(), before + c.credited);
        EXPECT_FALSE(fly) << "the fly removes itself on arrival";
    }
}

TEST_F(EffectsTest, AmountsShownTogetherStayReadable) {
    Frames(3);
    GameCanvas* canvas = GameSession::gameCanvas();
    ASSERT_NE(canvas, nullptr);
    // CoinFly() also gives nullptr when there is no HUD, so without this check the later wait for
    // landed flies could pass for the wrong reason.
    ASSERT_NE(GameUICanvas::Current(), nullptr);
    // Three payouts from one spot: each amount rises clear of those still showing.
    const Engine::Vec3 at{0.5f, -2.0f, 0};
    std::vector<Engine::Vec3> shown;
    // No frame passes between the launches, so the earlier amounts are still showing when the next
    // one looks for room.
    for (int i = 0; i < 3; ++i) {
        MoneyFly* fly = CoinPayout::LaunchFly(at);
        ASSERT_NE(fly, nullptr);
        shown.push_back(fly->GetTransform().Position());
    }
    // The height is in layout units and positions are in world units, hence the division. The
    // amounts stand at at.y, one height above it and two heights above it.
    const float apart = CoinPayout::kAmountHeight / Engine::kWorldUnit;
    EXPECT_FLOAT_EQ(shown[0].y, at.y);
    EXPECT_NEAR(shown[1].y, at.y + apart, 1e-4);
    EXPECT_NEAR(shown[2].y, at.y + 2 * apart, 1e-4);
    EXPECT_FLOAT_EQ(shown[2].x, at.x);
    // Once they fly, the spot is free again.
    RunFor(0.8);
    MoneyFly* later = CoinPayout::LaunchFly(at);
    ASSERT_NE(later, nullptr);
    EXPECT_FLOAT_EQ(later->GetTransform().Position().y, at.y);

    // The hooks-left bonus rises under the hook sign, off the count it pays for.
    RunFor(1.6);  // every fly has landed
    // CoinFly() returns the first fly it finds, so one left over from the launches above would be
    // taken for the bonus.
    ASSERT_EQ(CoinFly(), nullptr);
    Data().HoolCount(2);
    Vantor::GI::EventCtrl()->SendEvent<EventConfig::GameWinEvent>();
    // Looked up with no frame in between: the win event's handler has made the fly by the time
    // SendEvent returns.
    MoneyFly* bonus = CoinFly();
    ASSERT_NE(bonus, nullptr);
    // Two hooks left at 100 each.
    EXPECT_EQ(bonus->Amount(), 200);
    Engine::Vec3 corners[4];
    canvas->hookCountText->GetEntity().Parent()->GetRect()->WorldCorners(corners);
    const float signBottom = corners[0].y;
    // Adds the whole height of the text to its position, which is at or above the real top for a
    // pivot anywhere inside the rect, so the limits below err on the strict side.
    const float amountTop = bonus->moneyText->GetTransform().Position().y +
                            bonus->moneyText->GetEntity().GetRect()->Size().y / Engine::kWorldUnit;
    EXPECT_LT(amountTop, signBottom + 0.6f) << "the amount reaches at most the sign's post";
    EXPECT_LT(amountTop, canvas->hookCountText->GetTransform().Position().y - 0.3f) << "the count stays clear";
}

TEST_F(EffectsTest, ChainedStopCallbacksRunOnceWithTheLastParameterAndEffectsEndThemselves) {
    IEffectMannager* effects = Vantor::GI::Effect();
    ASSERT_NE(effects, nullptr);
    Vantor::AssetsManager& assets = Vantor::AssetsManager::Instance();
    for (const char* name : {"GoldCoinBlast", "SmallExplosionFire"}) {
        SCOPED_TRACE(name);
        auto effectTemplate = assets.GetItem(Vantor::PrefabConfig::EffectBundle, name);
        ASSERT_NE(effectTemplate, nullptr);
        Engine::Entity* effect = effects->Create(effectTemplate, {1, 2, 0}, &layer->GetTransform());
        ASSERT_NE(effect, nullptr);
        Engine::Ref<Engine::Entity> alive(effect);
        std::vector<std::string> calls;
        // The callbacks hold `calls` by reference, so it must outlive the effect; both waits below
        // fall within the same pass of the loop.
        effects->SetEndCallBack(effect, [&](const std::any& p) { calls.push_back("a:" + std::any_cast<std::string>(p)); },
                                std::string("first"));
        // Adds a callback behind the first one but replaces the parameter for both, which is why
        // "first" is never seen and the result is a:second, b:second.
        effects->SetEndCallBack(effect, [&](const std::any& p) { calls.push_back("b:" + std::any_cast<std::string>(p)); },
                                std::string("second"));
        // The second call reuses the component that the first one attached; two components would
        // each report the stop.
        EXPECT_EQ(effect->GetComponents<ParticleCtrl>().size(), 1u);
        RunFor(1.0);
        EXPECT_EQ(calls, (std::vector<std::string>{"a:second", "b:second"}));
        EXPECT_FALSE(alive) << "the template ends itself when its particles stop";
        // Another second of frames shows that the chain does not run again after the effect has
        // gone.
        RunFor(1.0);
        EXPECT_EQ(calls.size(), 2u);
    }

    // Without a particle system or a callback nothing is attached.
    Engine::Entity* plain = Engine::Entity::Create("plain", layer, true);
    effects->SetEndCallBack(plain, [](const std::any&) {}, {});
    effects->SetEndCallBack(plain, nullptr, {});
    EXPECT_EQ(plain->GetComponent<ParticleCtrl>(), nullptr);
}

TEST_F(EffectsTest, TheRegistryByNameWarnsAboutDoublesAndUnknownNames) {
    IEffectMannager* effects = Vantor::GI::Effect();
    ASSERT_NE(effects, nullptr);
    // The searches below should find only what this test causes, not messages from the scene's
    // start-up.
    log.Clear();
    EXPECT_EQ(effects->Create("MoneyFly", {0, 0, 0}, &layer->GetTransform()), nullptr);
    EXPECT_TRUE(log.Contains("不存在该特效"));
    // The effect is registered under the last part of its path, so "Prefabs/MoneyFly" is created
    // and removed as "MoneyFly".
    effects->Add("Prefabs/MoneyFly");
    effects->Add("Prefabs/MoneyFly");
    EXPECT_TRUE(log.Contains("This effect already existed : MoneyFly"));
    Engine::Entity* made = effects->Create("MoneyFly", {0, 0, 0}, &layer->GetTransform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), layer);
    effects->Remove("MoneyFly");
    effects->Remove("MoneyFly");
    EXPECT_TRUE(log.Contains("Not exist this effect : MoneyFly"));
    Engine::Ref<Engine::Entity> alive(made);
    effects->ClearEffects();
    Frame();
    EXPECT_FALSE(alive);
}

// Where the gift should be after `fraction` of its flight: the point at that
// fraction of the length of the straight segments.
Engine::Vec3 PointAlong(const std::vector<Engine::Vec3>& points, float fraction) {
    // For points (0,0), (30,0), (30,10) the total is 40. Fraction 0.5 leaves 20, which lies in the
    // first segment and gives (20,0); fraction 0.9 leaves 36, so 30 is taken off and the remaining
    // 6 gives (30,6).
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
    float left = total * fraction;
    for (size_t i = 1; i < points.size(); ++i) {
        float segment = (points[i] - points[i - 1]).Length();
        if (left <= segment) return points[i - 1] + (points[i] - points[i - 1]) * (left / segment);
        left -= segment;
    }
    // Reached when rounding leaves a little more than the last segment, or when there is a single
    // point. The list must not be empty, since back() needs an element; the test asserts at least
    // two.
    return points.back();
}

TEST_F(EffectsTest, TheGiftFliesItsPathForTwentySecondsAndTapsWithoutAnAdKeepItFlying) {
    NoAdFill();
    Engine::Entity* made = Engine::Entity::Instantiate(*Template("Prefabs/FlyGift"), layer);
    Engine::Ref<Engine::Entity> alive(made);
    auto* gift = made->GetComponent<FlyGift>();
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->gift, nullptr);
    ASSERT_GE(gift->paths.size(), 2u);
    const std::vector<Engine::Vec3> path = gift->paths;
    Engine::Transform& box = gift->gift->GetTransform();

    // RunUntil names a moment, not a span, so the frames spent on the taps do not shift the later
    // checks. Of a 20 s flight, 5 s is a quarter and 10 s a half.
    RunUntil(5.0);
    Engine::Vec3 quarter = PointAlong(path, 0.25f);
    EXPECT_NEAR(box.LocalPosition().x, quarter.x, 4.0f);
    EXPECT_NEAR(box.LocalPosition().y, quarter.y, 4.0f);

    // Tapped twice: each tap asks for a video; none is ever ready.
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        log.Clear();
        // Worked out anew for each tap, because the gift keeps moving between them.
        auto point = Engine::EventSystem::ScreenPointOf(*gift->gift->FindChild("box"));
        ASSERT_TRUE(point);
        Engine::EventSystem::Current()->Tap(*point);
        Frame();
        // The two messages say that the chest was tapped to open it and that no ad was filled.
        EXPECT_TRUE(log.Contains("点击打开宝箱"));
        EXPECT_TRUE(log.Contains("没有广告填充"));
        EXPECT_TRUE(alive);
    }
    EXPECT_TRUE(Brisa::PPAdsCtrl::Instance().RewardedAdsClosed.Empty()) << "a refused request leaves no handler";

    RunUntil(10.0);
    Engine::Vec3 half = PointAlong(path, 0.5f);
    EXPECT_NEAR(box.LocalPosition().x, half.x, 4.0f);
    EXPECT_NEAR(box.LocalPosition().y, half.y, 4.0f);
    RunUntil(19.8);
    EXPECT_TRUE(alive);
    RunUntil(20.3);
    EXPECT_FALSE(alive) << "removed at the end of its flight";
}

TEST_F(EffectsTest, CoinCounterCountsUpToArrivalsAndHoldsCoinsAFlyIsStillShowing) {
    Data().Money(15);
    Engine::Entity* counter = Engine::Entity::Create("counter", layer, true);
    Engine::Entity* text = Engine::Entity::Create("moneyText", counter, true);
    Engine::Entity* icon = Engine::Entity::Create("moneyIcon", counter, true);
    auto* label = text->AddComponent<Engine::Text>();
    // Added after its children exist: the counter is handed no references and shows 15 at once, so
    // it has to find the label by itself.
    auto* coins = counter->AddComponent<AutoRefreshCoin>();
    EXPECT_EQ(label->GetText(), "15") << "a new counter shows the balance at once";

    // Coins that arrive count up and the icon pulses.
    Data().Money(2515);
    // Setting the balance alone moves nothing; the count-up needs frames. It is under way at 0.25
    // s and done by 0.55 s.
    EXPECT_EQ(label->GetText(), "15");
    RunFor(0.1);
    EXPECT_GT(icon->GetTransform().LocalScale().x, 1.05f);
    RunFor(0.15);
    EXPECT_GT(coins->Shown(), 15);
    EXPECT_LT(coins->Shown(), 2515);
    RunFor(0.3);
    EXPECT_EQ(label->GetText(), "2515");
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f);
    // Coins spent show at once.
    Data().Money(100);
    EXPECT_EQ(label->GetText(), "100");

    // Coins already credited while their fly still shows them stay out of the
    // counter until it lands; then they count up.
    Engine::Entity* made = Engine::Entity::Instantiate(*Template("Prefabs/MoneyFly"), {1, 1, 0}, 0, icon);
    auto* fly = made->GetComponent<MoneyFly>();
    ASSERT_NE(fly, nullptr);
    fly->ShowCredited(300);
    Data().Money(400);
    // The balance is 400, but 300 of it is still in flight, so the counter stays at 400 - 300 =
    // 100.
    EXPECT_EQ(label->GetText(), "100");
    RunFor(1.3);
    EXPECT_EQ(label->GetText(), "100");
    // Makes 2.0 s since the fly was made, enough for the landing at about 1.5 s and the count-up
    // after it.
    RunFor(0.7);
    EXPECT_EQ(label->GetText(), "400");
    EXPECT_EQ(Data().Money(), 400) << "the fly credits nothing more";
    EXPECT_EQ(MoneyFly::CreditedInFlight(), 0);

    // A credited fly that never lands (its scene goes) lets its coins show.
    made = Engine::Entity::Instantiate(*Template("Prefabs/MoneyFly"), {1, 1, 0}, 0, icon);
    made->GetComponent<MoneyFly>()->ShowCredited(50);
    Data().Money(450);
    // Destroyed before any frame runs, so it never lands. Its 50 must still leave the in-flight
    // sum, or the counter would stay at 400 for good.
    Engine::Entity::Destroy(made);
    Frame();
    EXPECT_EQ(MoneyFly::CreditedInFlight(), 0);
    RunFor(0.6);
    EXPECT_EQ(label->GetText(), "450");

    Engine::Entity::Destroy(counter);
    Frame();
    // A handler still registered would run here on a counter that no longer exists.
    Data().Money(7);  // the handler went with the counter
}

}  // namespace
