#include "engine/storage/Files.h"

#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::FileSizeLimit;
using Testing::LogCapture;
using Testing::TempFolder;

class FilesTest : public ::testing::Test {
protected:
    TempFolder tmp;
};

TEST_F(FilesTest, WriteAtomicReplacesWholeContentAndLeavesNoTemporaryFile) {
    const auto target = tmp / "save.dat";
    // Longer, then shorter, then empty: a write in place without truncation
    // would leave a tail of the older content.
    for (std::string content : {"first version", "a much longer second version of the file", "short", ""}) {
        ASSERT_TRUE(Files::WriteAtomic(target, content));
        EXPECT_EQ(Files::ReadText(target), content);
    }
    EXPECT_EQ(Files::List(tmp.Path()), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, BytesRoundTripExactly) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    const auto target = tmp / "randomState.bin";
    ASSERT_TRUE(Files::WriteAtomic(target, std::span<const std::uint8_t>(bytes)));
    EXPECT_EQ(Files::ReadBytes(target), bytes);
}

TEST_F(FilesTest, WriteAtomicFailureKeepsOldFileAndCleansUp) {
    struct Case {
        const char* name;
        // Prepares the folder and returns the target to write.
        std::function<std::filesystem::path(const TempFolder&)> setUp;
        // Checks that what was there before is untouched.
        std::function<void(const TempFolder&)> oldIsKept;
        bool diskFull = false;
    };
    const std::vector<Case> cases = {
        {"folder missing",
         [](const TempFolder& t) { return t / "missing" / "save.dat"; },
         [](const TempFolder& t) { EXPECT_FALSE(Files::Exists(t / "missing")); }},
        {"target is a folder",
         [](const TempFolder& t) {
             Files::MakeDirectories(t / "save.dat");
             Files::WriteAtomic(t / "save.dat" / "inside", std::string_view("kept"));
             return t / "save.dat";
         },
         [](const TempFolder& t) { EXPECT_EQ(Files::ReadText(t / "save.dat" / "inside"), "kept"); }},
        {"disk full",
         [](const TempFolder& t) {
             Files::WriteAtomic(t / "save.dat", std::string_view("old progress"));
             return t / "save.dat";
         },
         [](const TempFolder& t) { EXPECT_EQ(Files::ReadText(t / "save.dat"), "old progress"); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = c.setUp(folder);
        const auto before = Files::List(folder.Path());
        LogCapture log;
        bool written;
        {
            std::optional<FileSizeLimit> full;
            if (c.diskFull) full.emplace(4);
            written = Files::WriteAtomic(target, std::string(1000, 'x'));
        }
        EXPECT_FALSE(written);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(folder.Path().string()), std::string::npos) << log.Errors()[0];
        c.oldIsKept(folder);
        EXPECT_EQ(Files::List(folder.Path()), before) << "temporary file left behind";
    }
}

TEST_F(FilesTest, ReadsReportMissingQuietlyAndOtherFailuresLoudly) {
    LogCapture log;
    EXPECT_EQ(Files::ReadText(tmp / "absent"), std::nullopt);
    EXPECT_EQ(Files::ReadBytes(tmp / "absent"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(Files::ReadText(tmp.Path()), std::nullopt);  // a folder is not a file
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(FilesTest, FolderHelpers) {
    ASSERT_TRUE(Files::MakeDirectories(tmp / "a" / "b" / "c"));
    EXPECT_TRUE(Files::MakeDirectories(tmp / "a" / "b"));  // already there is fine
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a" / "z.txt", std::string_view("z")));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a" / "m.txt", std::string_view("m")));
    EXPECT_EQ(Files::List(tmp / "a"), (std::vector<std::string>{"b", "m.txt", "z.txt"}));
    EXPECT_TRUE(Files::List(tmp / "nowhere").empty());

    LogCapture log;
    EXPECT_TRUE(Files::Delete(tmp / "a" / "m.txt"));
    EXPECT_FALSE(Files::Exists(tmp / "a" / "m.txt"));
    EXPECT_FALSE(Files::Delete(tmp / "a" / "m.txt"));  // nothing there: not an error
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(Files::Delete(tmp / "a"));  // not empty
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Files::Exists(tmp / "a" / "z.txt"));
}

}  // namespace
}  // namespace Engine
