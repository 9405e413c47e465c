#pragma once
// A scene with its clown controller, a frame-rate switch for exact float
// sums, and a step that records what happens to it.

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/clown/Clown.h"
#include "framework/clown/ClownController.h"

namespace ClownTest {

// Logs its hooks by name; Excute may throw to stand for a failing action.
class ProbeClown : public Vantor::Clown {
public:
    ProbeClown(float blockTime, std::vector<std::string>& log) : Clown(blockTime), log_(log) {}

protected:
    void Excute() override { log_.push_back("Excute"); }
    void OnCompleted() override { log_.push_back("OnCompleted"); }
    void OnKill() override { log_.push_back("OnKill"); }

private:
    std::vector<std::string>& log_;
};

class ClownFixture : public FrameworkTest::FrameworkFixture {
protected:
    Vantor::ClownController& controller() { return *Vantor::ClownController::Instance(); }
    // 4 fps makes every frame 0.25 s, which float sums exactly.
    void UseFrameRate(int fps) { app->SetClock(std::make_unique<Engine::FixedClock>(fps)); }
    // The frame being stepped (1 during the first Frame()).
    int64_t frame() { return app->GetTime().Frame(); }
};

}  // namespace ClownTest
