#pragma once
// A fresh engine application with a UniformScene as the current scene logic
// object, and a driver that runs its frame step each engine frame (as the
// game manager does in the game).

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "framework/DefaultLogHelper.h"
#include "framework/GI.h"
#include "framework/SceneController.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/scene/BaseScene.h"
#include "framework/scene/SceneCoroutineMono.h"
#include "support/LogCapture.h"

namespace FrameworkTest {

class SceneDriver : public Engine::Component {
protected:
    void Update() override {
        if (Vantor::BaseScene* s = Vantor::SceneController::Instance().CurScene()) s->Update();
    }
};

class FrameworkFixture : public ::testing::Test {
protected:
    FrameworkFixture() {
        app = std::make_unique<Engine::Application>();
        Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>());
        Vantor::SceneController::Instance().AttachScene(Vantor::SceneController::Uniform());
        auto* host = Engine::Entity::Create("SceneCoroutine")->AddComponent<Vantor::SceneCoroutineMono>();
        scene()->SceneCoroutine(host);
        scene()->Init();
        Engine::Entity::Create("Driver")->AddComponent<SceneDriver>();
    }
    ~FrameworkFixture() override {
        if (Vantor::BaseScene* s = scene()) s->Destroy();
        app.reset();
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
    }

    Vantor::BaseScene* scene() { return Vantor::SceneController::Instance().CurScene(); }
    // One engine frame, which runs one frame step of the scene.
    void Frame() { app->Step(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

}  // namespace FrameworkTest
