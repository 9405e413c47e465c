/*
 * Checks where the data folder lies: the default worked out from XDG_DATA_HOME and HOME, a folder
 * chosen with Set, and the way back to the default with Reset. EnvVar changes a variable for one
 * scope, and the fixture resets the shared folder setting after each test. Path is the call after
 * which the folder exists on disk, so the tests look there once it has returned.
 */
#include "engine/storage/DataFolder.h"

#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
namespace {

using Testing::TempFolder;

// Sets (or unsets) an environment variable and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::Reset(); }
    TempFolder tmp;
};

TEST_F(DataFolderTest, DefaultFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and a trailing slash does not double up
    // in the result.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/clawminer"},
        {"/data/xdg/", "/home/p", "/data/xdg/clawminer"},
        {"", "/home/p", "/home/p/.local/share/clawminer"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/clawminer"},
        {std::nullopt, "/home/p", "/home/p/.local/share/clawminer"},
        {std::nullopt, "", "./clawminer-data"},
        {std::nullopt, std::nullopt, "./clawminer-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " from XDG_DATA_HOME=" + c.xdg.value_or("(unset)") +
                     " HOME=" + c.home.value_or("(unset)"));
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), c.expected);
    }
}

TEST_F(DataFolderTest, ChosenFolderIsCreatedOnFirstUse) {
    const auto chosen = tmp / "deep" / "er" / "data";
    DataFolder::Set(chosen.string() + "/");
    EXPECT_FALSE(std::filesystem::exists(chosen));  // Set alone touches nothing
    EXPECT_EQ(DataFolder::Path(), chosen.string());
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

TEST_F(DataFolderTest, ResetGoesBackToTheDefaultAndCreatesIt) {
    DataFolder::Set((tmp / "chosen").string());
    // Points the default into the temporary folder, so that Path below creates nothing in the
    // user's own data folder.
    EnvVar xdg("XDG_DATA_HOME", tmp.Path().string());
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), (tmp / "clawminer").string());
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "clawminer"));
}

}  // namespace
}  // namespace Engine
