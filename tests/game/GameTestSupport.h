#pragma once
// Whole-game fixtures: the real content, every layer registered as the
// program does, a fresh application and data folder per test, stepped frame
// by frame on the fixed clock (frame k is at k/60 s).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AdMediation.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TaskRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/GameSession.h"
#include "game/archive/ArchiveLocalRWTool.h"
#include "game/data/DataManager.h"
#include "reward/BrisaHub.h"
#include "support/ContentTestSupport.h"
#include "support/LogCapture.h"
#include "ui/alert/Alert.h"
#include "ui/manager/UIManager.h"

namespace GameTest {

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        Engine::DataFolder::Set(data.Path());
        // The preferences store of this test's folder (the kits' ledger lives there).
        Engine::Prefs::CloseShared();
        static bool registered = false;
        if (!registered) {
            App::RegisterEverything({/*headless=*/true, /*keepPlatformLog=*/false});
            registered = true;
        }
        DataManager::Instance().ResetForTests();
        GameSession::ResetForTests();
        // The hub and its kits' objects belong to this test's application.
        Brisa::BrisaHub::ResetForTests();
        Engine::Screen::Size(540, 1170);
        app = std::make_unique<Engine::Application>();
        Engine::PhysicsWorld::Install(*app);
        Engine::Resources::RegisterContentScenes(app->Scenes());
    }
    ~GameFixture() override {
        app.reset();
        Brisa::BrisaHub::ResetForTests();
        Engine::Prefs::CloseShared();
        Engine::AdMediation::Shared().Configure(Engine::AdSettings{});
        GameSession::ResetForTests();
        // Level starts and ends save on the archive's worker; those writes
        // must land before the data folder is removed.
        ArchiveLocalRWTool::WaitForWrites();
    }

    // Loads a content scene now (its start-up runs at once).
    void LoadScene(const std::string& name) { app->Scenes().LoadNow(name); }
    void Frame() { app->Step(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the clock reaches `seconds` of game time.
    void RunUntil(double seconds) {
        while (app->GetTime().Now() + 1e-9 < seconds) Frame();
    }
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // A tap at layout coordinates (1080 x 2340, origin top-left, y down),
    // delivered in the next frame's input phase.
    void TapLayout(float x, float y) {
        if (Engine::EventSystem* es = Engine::EventSystem::Current()) {
            es->Tap({x / 1080.f * Engine::Screen::Width(), y / 2340.f * Engine::Screen::Height()});
        }
    }
    void TapField() { TapLayout(540, 1170); }

    DataManager& Data() { return DataManager::Instance(); }
    // From now on no ad load fills, as for a player offline: no video is ever ready.
    void NoAdFill() { Engine::AdMediation::Shared().Configure(Engine::AdSettings::NoFill()); }

    // Whether the panel is on the UI manager's list (open and not closing).
    static bool IsOpen(const Vantor::IUIPanelBehaviour* panel) {
        for (auto* open : Vantor::UIManager::Instance().GetAllPanelList()) {
            if (open == panel) return true;
        }
        return false;
    }
    // The texts of the toasts on screen, oldest first.
    static std::vector<std::string> ToastTexts() {
        std::vector<std::string> texts;
        for (auto* open : Vantor::UIManager::Instance().GetAllPanelList()) {
            if (auto* alert = dynamic_cast<Vantor::Alert*>(open); alert && alert->info()) {
                texts.push_back(alert->info()->GetText());
            }
        }
        return texts;
    }

    TestSupport::ContentFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

}  // namespace GameTest
