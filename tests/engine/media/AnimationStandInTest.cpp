// Particles that report their stop, clip events and parameter transitions,
// and named skeletal animations, all on the fixed clock.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/media/AnimationComponents.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonAnimation.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Creates entities with particle, animator or skeleton components, most of them from inline JSON,
// and steps the application to check what has happened after a given number of frames. The frame
// counts assume 60 steps per second, so 30 frames are half a second. Component types must be
// registered before the JSON is read, which the constructor does. Stop listeners, event receivers
// and the captured log collect what the components report.
class AnimationStandInTest : public ::testing::Test {
protected:
    AnimationStandInTest() { RegisterAnimationComponents(); }
    Entity* FromJson(const char* text) {
        // The parsed entity serves only as a template, and the test works on an instance made from
        // it. The member keeps the template until the next call or the end of the test.
        templ = EntitySerializer::FromJson(nlohmann::json::parse(text), "test");
        return Entity::Instantiate(*templ);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    // Declared before the application, so it is built first and destroyed last and can capture
    // messages from the application's whole lifetime.
    TestSupport::LogCapture log;
    Application app;
    std::unique_ptr<Entity> templ;
};

TEST_F(AnimationStandInTest, ABurstReportsItsStopOnceAfterItsLastParticleDies) {
    Entity* e = FromJson(R"({"name": "GoldCoinBlast", "components": [{"type": "ParticleSystem",
        "duration": 0.5, "lifetime": 0.5, "burst": 12, "sprite": "coin"}]})");
    auto* ps = e->GetComponent<ParticleSystem>();
    int stops = 0;
    ps->AddStopListener([&] { ++stops; });
    // The burst is already out once the entity is instantiated, before any frame has run.
    EXPECT_EQ(ps->Particles().size(), 12u);
    // 20 frames are a third of a second, less than the 0.5 s duration, so no stop may be reported
    // yet.
    Frames(20);
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(ps->Particles().empty());
    Frames(40);  // 0.5 s of emission, then at most 0.5 s of particle life
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ps->IsAlive());
    // Half a second more, to show that the finished system does not report its stop again.
    Frames(30);
    EXPECT_EQ(stops, 1);
}

TEST_F(AnimationStandInTest, ALoopingSystemOnlyStopsWhenTold) {
    Entity* e = Entity::Create("fx");
    auto* ps = e->AddComponent<ParticleSystem>();
    ps->Loop(true);
    ps->Duration(0.2f);
    int stops = 0;
    ps->AddStopListener([&] { ++stops; });
    // Two seconds are ten times the 0.2 s duration, so a loop that wrongly ended after one pass
    // would show here.
    Frames(120);
    EXPECT_EQ(stops, 0);
    ps->Stop();
    Frames(120);
    EXPECT_EQ(stops, 1);
}

// Sits on the same entity as the Animator and receives its clip events. It records the event's
// integer, and only for the one function name used in the clip, so the list shows both which
// events fired and in what order.
struct SegmentLog : Component, IAnimationEventReceiver {
    std::vector<int> segments;
    void OnAnimationEvent(const std::string& function, int index) override {
        if (function == "RefreshTextHandler") segments.push_back(index);
    }
};

TEST_F(AnimationStandInTest, ClipEventsFireInOrderAndStopRestartWorks) {
    Entity* e = FromJson(R"({"name": "pointer", "rect": {}, "components": [{"type": "Animator", "defaultClip": "sweep",
        "clips": [{"name": "sweep", "duration": 1.0, "loop": true,
                   "curves": [{"property": "x", "keys": [[0, -400], [0.5, 400], [1.0, -400]]}],
                   "events": [{"time": 0.0, "function": "RefreshTextHandler", "int": 0},
                              {"time": 0.2, "function": "RefreshTextHandler", "int": 1},
                              {"time": 0.4, "function": "RefreshTextHandler", "int": 2},
                              {"time": 0.6, "function": "RefreshTextHandler", "int": 3},
                              {"time": 0.8, "function": "RefreshTextHandler", "int": 4}]}]}]})");
    auto* segs = e->AddComponent<SegmentLog>();
    auto* anim = e->GetComponent<Animator>();
    Frames(30);  // half way: at x = 400
    EXPECT_NEAR(e->GetRect()->AnchoredPosition().x, 400, 1e-3);
    Frames(31);  // into the second cycle
    // 61 frames are just over one 1.0 s cycle: the events at 0.2, 0.4, 0.6 and 0.8 fire, then the
    // one at 0.0 again as the clip wraps round.
    EXPECT_EQ(segs->segments, (std::vector<int>{1, 2, 3, 4, 0}));  // the first 0 fired before the log was added
    anim->Stop();
    float x = e->GetRect()->AnchoredPosition().x;
    Frames(60);
    EXPECT_EQ(e->GetRect()->AnchoredPosition().x, x);  // frozen on its segment
    EXPECT_EQ(segs->segments.size(), 5u);
    anim->Resume();
    // Playback continues from where it stopped, one frame into the second cycle. Twelve more
    // frames reach 13/60, about 0.217 s, which passes the event at 0.2.
    Frames(12);
    EXPECT_EQ(segs->segments.back(), 1);
}

TEST_F(AnimationStandInTest, ABoolParameterPlaysItsTransitionClip) {
    Entity* e = FromJson(R"({"name": "toggle", "components": [{"type": "Animator",
        "clips": [{"name": "on", "duration": 0.2, "curves": [{"path": "knob", "property": "x", "keys": [[0, -40], [0.2, 40]]}]},
                  {"name": "off", "duration": 0.2, "curves": [{"path": "knob", "property": "x", "keys": [[0, 40], [0.2, -40]]}]}],
        "transitions": [{"parameter": "IsOn", "value": true, "clip": "on"}, {"parameter": "IsOn", "value": false, "clip": "off"}]}],
        "children": [{"name": "knob", "rect": {}}]})");
    auto* anim = e->GetComponent<Animator>();
    // There is no default clip, so setting the parameter is what starts playback, through the
    // transition with the same name and value. The curves move the child "knob", found by its path
    // below the animated entity.
    anim->SetBool("IsOn", true);
    // 12 frames are exactly the clip's 0.2 s, enough to arrive at the last key.
    Frames(12);
    EXPECT_TRUE(anim->GetBool("IsOn"));
    EXPECT_EQ(anim->CurrentClip(), "on");
    EXPECT_FLOAT_EQ(e->FindChild("knob")->GetRect()->AnchoredPosition().x, 40);
    EXPECT_FALSE(anim->IsPlaying());  // a clip that does not loop ends on its last key
    anim->SetBool("IsOn", false);
    Frames(12);
    EXPECT_FLOAT_EQ(e->FindChild("knob")->GetRect()->AnchoredPosition().x, -40);
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(log.Contains("no clip 'missing'"));
}

TEST_F(AnimationStandInTest, SkeletonAnimationsAreSetByNameOnTracks) {
    Entity* e = FromJson(R"({"name": "miner", "components": [{"type": "SkeletonAnimation", "animations": [
        {"name": "Standby", "duration": 1.0, "frames": ["miner_idle1", "miner_idle2"]},
        {"name": "click", "duration": 0.5, "frames": ["miner_pull1", "miner_pull2"]}]}]})");
    auto* skel = e->GetComponent<SkeletonAnimation>();
    // ASSERT because the checks below dereference track 1, which this call sets up.
    ASSERT_TRUE(skel->SetAnimation(1, "Standby", true));
    EXPECT_EQ(skel->CurrentFrame(), "miner_idle1");
    // Two frames share the 1.0 s duration, so each is shown for half a second: the second one from
    // frame 30, and the first again at frame 60.
    Frames(30);
    EXPECT_EQ(skel->CurrentFrame(), "miner_idle2");
    Frames(30);
    EXPECT_EQ(skel->CurrentFrame(), "miner_idle1");  // looping
    skel->SetAnimation(1, "click", true);
    EXPECT_EQ(skel->Track(1)->animation, "click");
    // An unknown name must be refused without clearing what the track already plays.
    EXPECT_FALSE(skel->SetAnimation(1, "dance", true));
    EXPECT_EQ(skel->Track(1)->animation, "click");  // unchanged
}

}  // namespace
