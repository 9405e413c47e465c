// A start of the game as the player meets it, from the loading screen, with
// the reward server up or down: the kit starts from the ads kit's device
// record and attribution, the screen waits for its answer, its bar never
// passes full, and the kit counts the starts and the distinct days it was
// started on.

#include <string>
#include <vector>

#include "RewardGameSupport.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "game/level/LevelManager.h"
#include "ads/StaticInfo.h"
#include "kits/plexa/PlexaKit.h"
#include "kits/plexa/PlexaKitAnalytics.h"
#include "kits/qel/QelApi.h"
#include "kits/qel/QelAchievementManager.h"
#include "reward/PPLoadingPanel.h"

namespace {

class StartUpTest : public RewardTest::RewardGameFixture {
protected:
    Brisa::PPLoadingPanel* LoadingPanel() {
        Engine::Entity* screen = Engine::Entity::Find("UICanvas");
        return screen ? screen->GetComponent<Brisa::PPLoadingPanel>() : nullptr;
    }

    // Steps the loading screen until the game scene runs, checking every
    // frame that the bar only grows and never passes full, and noting when
    // the kit answered, when the bar first was full and when each
    // configuration request went out.
    struct Watch {
        double answeredAt = -1, fullAt = -1, gameAt = -1;
        std::vector<double> requests;
    };
    Watch WatchLoading(double limitSeconds) {
        Watch w;
        LoadLoading();
        Brisa::PPLoadingPanel* panel = LoadingPanel();
        EXPECT_NE(panel, nullptr);
        if (!panel || !panel->sliderImage) return w;
        EXPECT_EQ(panel->sliderImage->FillAmount(), 0.0f);
        Engine::Ref<Brisa::PPLoadingPanel> alive(panel);
        float last = 0;
        size_t seen = 0;
        while (alive && Now() < limitSeconds) {
            Frame();
            for (; seen < log.Lines().size(); ++seen) {
                if (log.Lines()[seen].text.starts_with("qel:read to send ")) w.requests.push_back(Now());
            }
            if (w.answeredAt < 0 && KitStatus() != QelStatus::INITING && KitStatus() != QelStatus::NOT_INIT) {
                w.answeredAt = Now();
            }
            if (!alive) break;
            const float fill = panel->sliderImage->FillAmount();
            EXPECT_GE(fill, last) << "at " << Now();
            EXPECT_LE(fill, 1.0f) << "at " << Now();
            EXPECT_LE(panel->curProgress, 1.0f);
            if (w.fullAt < 0 && fill == 1.0f) w.fullAt = Now();
            last = fill;
        }
        Frame();
        if (CurrentScene() == "GameScene") w.gameAt = Now();
        return w;
    }
};

TEST_F(StartUpTest, TheGameSceneFollowsTheKitsOpeningAndTheLevelHasItsTokens) {
    StartServer();
    Data().Level(3);
    const Watch w = WatchLoading(10);
    ASSERT_GT(w.answeredAt, 0) << "the kit never answered";
    EXPECT_EQ(KitStatus(), QelStatus::QEL_OPEN);
    ASSERT_EQ(w.requests.size(), 1u);
    // The bar's last sweep (0.1 s) after the answer, then the game.
    ASSERT_GT(w.gameAt, 0);
    EXPECT_GE(w.gameAt, w.answeredAt + Brisa::PPLoadingPanel::answeredSweepSeconds);
    EXPECT_LE(w.gameAt, w.answeredAt + Brisa::PPLoadingPanel::answeredSweepSeconds + 3.0 / 60);
    EXPECT_LT(w.gameAt, 1.0) << "with the server on loopback the game is there within a second";
    EXPECT_EQ(Data().Level(), 3);
    // With the kit open the level carries cash tokens.
    int tokens = 0;
    for (const auto& ore : GameSession::levelManager().oreList) tokens += ore->data.type == 9 || ore->data.type == 10;
    EXPECT_GT(tokens, 0);
    EXPECT_EQ(Qel::QelApi::GetDayActive(), 1);
    // The kit started from the ads kit's device record and its attribution,
    // after the ads kit's configuration went through the facade's hook.
    ASSERT_NE(Plexa::PlexaKit::instance, nullptr);
    const Plexa::StaticInfo* device = Plexa::PlexaKit::instance->GetStaticInfo();
    ASSERT_NE(device, nullptr);
    const Qel::InitInfo& info = Qel::QelSdk::instance->initInfo;
    EXPECT_EQ(info.gameId, device->gameName);
    EXPECT_EQ(info.system_, "android");
    EXPECT_EQ(info.idfa, device->idfa);
    EXPECT_EQ(info.appVersion, device->appVersion);
    EXPECT_EQ(info.deviceId, device->deviceid);
    EXPECT_EQ(info.packageName, device->pn);
    EXPECT_EQ(info.channel, "Organic");
    EXPECT_EQ(LinesWith("run into the loader"), 1);
    // The kit's own events went out with the ads kit's.
    std::vector<std::string> kitEvents;
    for (const Plexa::PlexaKitLogItem& item : Plexa::PlexaKit::instance->Analytics().queues) {
        if (item.EventName().starts_with("qel_")) kitEvents.push_back(item.EventName());
    }
    EXPECT_EQ(kitEvents, (std::vector<std::string>{"qel_open", "qel_status"}));
}

TEST_F(StartUpTest, WithTheServerDownTheScreenWaitsForThreeTriesAtFullAndStillEnds) {
    UseServerDown();
    const Watch w = WatchLoading(60);
    // Three requests ten seconds apart, then the kit gives up.
    ASSERT_EQ(w.requests.size(), 3u);
    EXPECT_NEAR(w.requests[1] - w.requests[0], 10.0, 2.0 / 60);
    EXPECT_NEAR(w.requests[2] - w.requests[1], 10.0, 2.0 / 60);
    EXPECT_EQ(LinesWith("qel:load config fail with try all times"), 1);
    EXPECT_EQ(KitStatus(), QelStatus::QEL_CLOSE);
    EXPECT_EQ(LinesWith("++++OnInitFailed+++"), 1);
    // The fake progress filled the bar long before; it stayed full (the
    // watch checked it never went back) until the answer, then the game came.
    ASSERT_GT(w.fullAt, 0);
    EXPECT_LT(w.fullAt, w.requests[1]);
    ASSERT_GT(w.gameAt, w.answeredAt);
    EXPECT_LT(w.gameAt, w.answeredAt + 0.2);
    // Without the kit the level has no cash tokens and the time was not known.
    for (const auto& ore : GameSession::levelManager().oreList) EXPECT_LT(ore->data.type, 9);
    EXPECT_EQ(Qel::QelApi::GetDayActive(), 0);
}

TEST_F(StartUpTest, ActiveDaysCountDistinctServerDatesOverStarts) {
    StartServer();
    struct Start {
        double laterSeconds;
        int activeDays;
    };
    // Two starts an hour apart on one date, then one on the next date.
    const Start starts[] = {{0, 1}, {3600, 1}, {24 * 3600, 2}};
    int n = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(n);
        if (n++ > 0) Restart(s.laterSeconds);
        ASSERT_TRUE(StartFromLoading(10));
        EXPECT_EQ(KitStatus(), QelStatus::QEL_OPEN);
        EXPECT_EQ(Qel::QelApi::GetDayActive(), s.activeDays);
        EXPECT_EQ(Qel::QelAchievementManager::GetOpenTimes(), n);
    }
}

}  // namespace
