// The vibration switch in the preferences store and the vibration calls it
// lets through (recorded by the desktop's vibration service).

#include "config/settings/SettingData.h"
#include "config/settings/Visrator.h"

#include <cmath>
#include <limits>

#include "SettingsTestSupport.h"
#include "engine/services/Vibration.h"

using namespace Vantor;
using SettingsTest::SettingsFixture;

namespace {

class VisratorTest : public SettingsFixture {
protected:
    VisratorTest() { Engine::Vibration::ClearRecord(); }
    ~VisratorTest() override { Engine::Vibration::ClearRecord(); }
};

TEST_F(VisratorTest, FirstRunSwitchesOnAndTheSwitchSurvivesARestart) {
    {
        Visrator visrator;
        EXPECT_TRUE(visrator.IsOn());
    }
    Restart();
    EXPECT_EQ(Vantor::SettingData::Get(Visrator::IsOnKey), "True");  // saved, not only set

    Visrator(/*run 2*/).IsOn(false);
    Restart();
    Visrator third;
    EXPECT_FALSE(third.IsOn());
    third.SetVibrator(1.0f);
    third.SoundVibrator(Visrator::Style::Style1520);
    third.EngineVibrator();
    EXPECT_EQ(Engine::Vibration::Recorded().calls, 0);
    EXPECT_EQ(Engine::Vibration::Recorded().defaultCalls, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VisratorTest, VibrationLengths) {
    Visrator visrator;
    struct Case {
        float intensity;
        int calls;  // after this case
        std::int64_t length;
    };
    const Case cases[] = {
        {1.0f, 1, 60},   // the reel-in of a grabbed ore
        {0.5f, 2, 30},
        {0.7f, 3, 42},   // float arithmetic: 0.7f × 60 rounds to 42
        {0.01f, 4, 0},   // truncated
        {-1.0f, 4, 0},   // nothing for a negative intensity
        {std::numeric_limits<float>::quiet_NaN(), 4, 0},
        {1e30f, 5, Visrator::MaxLength},
    };
    for (const Case& c : cases) {
        visrator.SetVibrator(c.intensity);
        EXPECT_EQ(Engine::Vibration::Recorded().calls, c.calls) << c.intensity;
        EXPECT_EQ(Engine::Vibration::Recorded().lastLength, c.length) << c.intensity;
    }
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Visrator: ignoring vibration intensity -1.000000",
                                        "Visrator: ignoring vibration intensity nan"}));

    visrator.SoundVibrator(Visrator::Style::Default);
    EXPECT_EQ(Engine::Vibration::Recorded().lastLength, 60);
    visrator.EngineVibrator();
    EXPECT_EQ(Engine::Vibration::Recorded().defaultCalls, 1);
}

}  // namespace
