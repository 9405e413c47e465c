#pragma once
// A fresh data folder per test with the settings store and the preferences
// store unloaded, so every test starts as a first run; Restart() stands for
// quitting and starting again on the same folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/settings/SettingData.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/LogCapture.h"

namespace SettingsTest {

class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() {
        Engine::DataFolder::Set(folder.Path().string());
        Restart();
    }
    ~SettingsFixture() override {
        Restart();
        Engine::DataFolder::Reset();
    }

    // Drops what both stores hold in memory; the next use reads the files.
    void Restart() {
        Vantor::SettingData::Unload();
        Engine::Prefs::CloseShared();
    }
    std::filesystem::path SettingsFile() const { return folder / Vantor::SettingData::FileName; }
    std::string FileBytes(const std::filesystem::path& path) const { return Engine::Files::ReadText(path).value_or("<missing>"); }

    Engine::Testing::TempFolder folder;
    TestSupport::LogCapture log;
};

}  // namespace SettingsTest
