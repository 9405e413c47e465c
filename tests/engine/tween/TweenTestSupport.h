#pragma once
// A tiny engine object with animatable values, and a fixture that drives its
// own TweenManager frame by frame the way the frame driver does: the time of
// frame k is exactly k / 60 s.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace TweenTest {

struct Dial : Engine::EngineObject {
    float value = 0;
    float angle = 0;
    Engine::Vec3 position{};
    int writes = 0;  // setter calls through the properties below
};

inline constexpr auto kValue = Engine::MakeTweenProperty<Dial, float,
    [](const Dial& d) { return d.value; },
    [](Dial& d, float v) { d.value = v; ++d.writes; }>();

inline constexpr auto kAngle = Engine::MakeTweenProperty<Dial, float,
    [](const Dial& d) { return d.angle; },
    [](Dial& d, float v) { d.angle = v; ++d.writes; }>();

inline constexpr auto kPosition = Engine::MakeTweenProperty<Dial, Engine::Vec3,
    [](const Dial& d) { return d.position; },
    [](Dial& d, Engine::Vec3 v) { d.position = v; ++d.writes; }>();

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() : previous_(Engine::TweenManager::Current()) { Engine::TweenManager::SetCurrent(&tweens); }
    ~TweenFixture() override { Engine::TweenManager::SetCurrent(previous_); }

    // One frame: the clock moves to the next frame, then the tween stage runs.
    void Step() {
        ++frame;
        tweens.SetTime(static_cast<double>(frame) / 60.0);
        tweens.Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Steps until frame `target` has run.
    void RunTo(int64_t target) {
        while (frame < target) Step();
    }
    // A callback that notes the frame it runs in.
    std::function<void()> NoteFrame(std::vector<int64_t>& frames) {
        return [this, &frames] { frames.push_back(frame); };
    }

    Engine::TweenManager tweens;
    int64_t frame = 0;
    Dial dial;
    TestSupport::LogCapture log;

private:
    Engine::TweenManager* previous_;
};

}  // namespace TweenTest
