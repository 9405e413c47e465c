// The ads kit's analytics vocabulary: the four ad-event builders with their
// parameters in order, the analytics record's texts, and the device record.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/CallbackInfo.h"
#include "ads/PlexaKitEvent.h"
#include "ads/PlexaKitLogItem.h"
#include "ads/StaticInfo.h"
#include "engine/core/DeviceClock.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Device.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageTestSupport.h"

using namespace Plexa;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Flattens the parameters into a vector, so that comparing two results checks their order as well
// as their content.
Pairs AsPairs(const PlexaKitParams& params) { return Pairs(params.begin(), params.end()); }

// Points the data folder at a temporary one and starts the device clock at a fixed time. Both are
// shared settings, as are the device switches some tests flip, so the destructor puts them back
// for the tests that follow.
class AdAnalyticsEvents : public ::testing::Test {
protected:
    AdAnalyticsEvents() {
        Engine::DataFolder::Set(folder.Path().string());
        // Microseconds: 1,700,000,123.4 s. The 0.4 s shows that the record's time and the session
        // id use whole seconds, 1700000123.
        Engine::DeviceClock::StartAt(1'700'000'123'400'000);
    }
    ~AdAnalyticsEvents() override {
        Engine::DeviceClock::UseRealTime();
        Engine::Device::SetNetworkEnabled(true);
        Engine::Device::SetAdTrackingEnabled(true);
        Engine::DataFolder::Reset();
    }
    Engine::Testing::TempFolder folder;
    Engine::Testing::LogCapture log;
};

TEST_F(AdAnalyticsEvents, BuildersNameTheirEventAndOrderTheirParameters) {
    Engine::AdInfo ad;
    ad.unitId = "cm_reward_main";
    ad.networkFirmId = 77;
    ad.adSourceId = 5;
    ad.networkPlacement = "promo-reward";
    ad.addition = {{"network_name", "ClawPromo"}, {"creative_id", "c-5"}};
    const CallbackInfo info(ad);
    const Pairs facts{{"mediationType", "max"}, {"unitId", "u1"}, {"adtype", "reward"}};
    // The network's own additions come first, then three entries made from the ad's fields, with
    // the numbers turned into text (77 becomes "77").
    const Pairs callback{{"network_name", "ClawPromo"}, {"creative_id", "c-5"}, {"network_firm_id", "77"},
                         {"adsource_id", "5"},          {"network_placement_id", "promo-reward"}};
    // Takes the first list by value, so extending it leaves `facts` and `callback` unchanged for
    // the other cases.
    auto with = [](Pairs a, const Pairs& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        PlexaKitLogItem item;
        const char* event;
        Pairs params;
    };
    // For a show or a click the callback's entries stand before the three facts, and a null
    // callback leaves just the facts. A failed load puts its details after them and keeps the
    // message entry even when it is empty.
    const Case cases[] = {
        {PlexaKitEvent::BuildAdLoad(PlexaKitAdType::reward, "u1"), "ad_load", facts},
        {PlexaKitEvent::BuildAdLoadFail(PlexaKitAdType::reward, "u1", "204", ""), "ad_load_fail",
         with(facts, {{"code", "204"}, {"message", ""}})},
        {PlexaKitEvent::BuildAdShow(PlexaKitAdType::reward, "u1", nullptr), "ad_show", facts},
        {PlexaKitEvent::BuildAdShow(PlexaKitAdType::reward, "u1", &info), "ad_show", with(callback, facts)},
        {PlexaKitEvent::BuildAdClick(PlexaKitAdType::reward, "u1", &info), "ad_click", with(callback, facts)},
        {PlexaKitEvent::BuildAdClick(PlexaKitAdType::banner, "b", nullptr), "ad_click",
         {{"mediationType", "max"}, {"unitId", "b"}, {"adtype", "banner"}}},
        {PlexaKitEvent::BuildAdLoad(PlexaKitAdType::interstitial, "i"), "ad_load",
         {{"mediationType", "max"}, {"unitId", "i"}, {"adtype", "interstitial"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(c.item.EventName(), c.event);
        EXPECT_EQ(AsPairs(c.item.Params()), c.params);
    }
    EXPECT_STREQ(PlexaKitEvent::AD_SHOW_FAIL, "ad_show_fail");
    EXPECT_STREQ(PlexaKitAdTypeName(PlexaKitAdType::interstitial), "interstitial");
}

TEST_F(AdAnalyticsEvents, RecordHoldsValueEventTimeAndARunWideNumber) {
    // The counter runs on across records, whichever test made them, so the expected numbers are
    // taken relative to this peek, which does not use a number up.
    const std::int32_t next = PlexaKitLogItem::PeekLogIndex();
    const PlexaKitLogItem empty = PlexaKitLogItem::Create("heartbeat", {});
    EXPECT_EQ(AsPairs(empty.data), (Pairs{{"value", "{}"},
                                         {"ev", "heartbeat"},
                                         {"clientTs", "1700000123"},
                                         {"logIndex", std::to_string(next)}}));
    // The second key sorts before "passTime" but is given after it, so the expected text proves
    // that the given order is kept. The quote and the backslash must come out escaped.
    const PlexaKitLogItem second = PlexaKitLogItem::Create("", {{"passTime", "5"}, {"a\"b", "c\\d"}});
    EXPECT_EQ(second.data.at("value"), R"({"passTime":"5","a\"b":"c\\d"})");
    EXPECT_EQ(second.data.count("ev"), 0u);  // an empty name is left out
    EXPECT_EQ(second.data.at("logIndex"), std::to_string(next + 1));
}

TEST_F(AdAnalyticsEvents, DeviceRecordDescribesThisDeviceAndSession) {
    const StaticInfo info("ClawMiner", "1700000000000-1234567890123456789");
    EXPECT_EQ(info.gameName, "ClawMiner");
    EXPECT_EQ(info.pn, "com.clawminer.game");
    EXPECT_EQ(info.appVersion, Engine::Device::AppVersion());
    EXPECT_EQ(info.deviceid, Engine::Device::UniqueIdentifier());
    EXPECT_EQ(info.platform, "android");
    EXPECT_EQ(info.idfa, Engine::Device::AdvertisingId());
    // With tracking on, as here, the id is present at full length; the next test covers the blank
    // one.
    EXPECT_EQ(info.idfa.size(), 36u);
    EXPECT_EQ(info.android_id, "");
    EXPECT_EQ(info.network, "wifi");
    EXPECT_EQ(info.model, Engine::Device::Model());
    EXPECT_EQ(info.systemVersion, Engine::Device::OperatingSystem());
    // The session id is the device id, the start time in whole seconds and a tail, joined by
    // underscores. The tail varies, so just its range of 0 to 99 is checked.
    const std::string prefix = info.deviceid + "_1700000123_";
    // Stops the test on a mismatch, because the substr and stoi below rely on the prefix being
    // there and would throw on a shorter or different id.
    ASSERT_EQ(info.sessionId.rfind(prefix, 0), 0u) << info.sessionId;
    const int tail = std::stoi(info.sessionId.substr(prefix.size()));
    EXPECT_TRUE(tail >= 0 && tail <= 99) << info.sessionId;

    // The log text never holds the ids in full.
    const std::string text = info.ToLogText();
    EXPECT_EQ(text.find(info.deviceid), std::string::npos) << text;
    EXPECT_EQ(text.find(info.idfa), std::string::npos) << text;
    EXPECT_NE(text.find(info.deviceid.substr(0, 4) + "..."), std::string::npos) << text;
    // Neither building the record nor making its text may write a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdAnalyticsEvents, NetworkIsReadOnceAndTrackingOffLeavesNoAdvertisingId) {
    // Both switches must be off before the record is built, since it takes their state in its
    // constructor.
    Engine::Device::SetNetworkEnabled(false);
    Engine::Device::SetAdTrackingEnabled(false);
    const StaticInfo info("ClawMiner", "");
    // Switching the network back on leaves the finished record at "none", while NetworkName() asks
    // the device afresh and gives "wifi".
    Engine::Device::SetNetworkEnabled(true);
    EXPECT_EQ(info.network, "none");
    EXPECT_EQ(info.idfa, "");
    EXPECT_EQ(StaticInfo::NetworkName(), "wifi");
}

}  // namespace
