#pragma once
// A fresh data folder per test (so every test starts as a first run) and a
// "run" of the game: an application whose "AudioManager" object has the
// manager, with sounds from the packed "audio" bundle of the build.
// Restart() quits and starts again on the same folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "config/assets/AssetsManager.h"
#include "config/audio/AudioManager.h"
#include "config/audio/InstallAudio.h"
#include "engine/assets/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/media/AudioSource.h"
#include "engine/storage/DataFolder.h"
#include "config/settings/SettingData.h"
#include "engine/storage/StorageTestSupport.h"
#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkLog.h"
#include "support/LogCapture.h"

namespace AudioConfigTest {

// The repository's content folder: from CLAWMINER_SOURCE_DIR, else found
// from this file's place in the source tree (tests/config/audio/).
inline std::filesystem::path ContentSource() {
    const char* root = std::getenv("CLAWMINER_SOURCE_DIR");
    if (root && *root) return std::filesystem::path(root) / "content";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
}

class AudioManagerFixture : public ::testing::Test {
protected:
    AudioManagerFixture() {
        Engine::DataFolder::Set(folder.Path().string());
        Vantor::SettingData::Unload();
        Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>());
        Vantor::AssetsManager::ProvideToGI();
        Vantor::InstallAudio();
        Start();
    }
    ~AudioManagerFixture() override {
        Quit();
        Vantor::SettingData::Unload();
        Engine::DataFolder::Reset();
        Vantor::VantorFrameworkLog::SetLogHelper(nullptr);
    }

    void Start() {
        app = std::make_unique<Engine::Application>();
        manager = Engine::Entity::Create("AudioManager")->AddComponent<Vantor::AudioManager>();
    }
    void Quit() {
        manager = nullptr;
        app.reset();
    }
    // Quits (unsaved setting changes are lost) and starts again.
    void Restart() {
        Quit();
        Vantor::SettingData::Unload();
        Start();
    }
    void ToFrame(int64_t frame) {
        while (app->GetTime().Frame() < frame) app->Step();
    }
    Engine::AudioSource& music() { return *manager->audioBackground(); }
    Engine::AudioSource& effect() { return *manager->audioEffect(); }

    Engine::Testing::TempFolder folder;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Application> app;
    Vantor::AudioManager* manager = nullptr;
};

}  // namespace AudioConfigTest
