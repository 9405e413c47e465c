// Whole-file text with its byte-order mark, on real files in a temp folder.

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Files.h"
#include "framework/VantorFrameworkException.h"
#include "framework/utility/File.h"
#include "UtilityTestSupport.h"

using Vantor::VantorFrameworkException;
using Vantor::Utility::File;

namespace {

class FileTest : public ::testing::Test {
protected:
    Engine::Testing::TempFolder folder;
};

TEST_F(FileTest, TextRoundTripsWithTheMarkOnDiskOnly) {
    const std::string text = "{\"Music\":\"True\",\"Name\":\"矿工 ⛏\"}\n";
    const auto path = folder / "SettingData.json";
    ASSERT_TRUE(File::WriteFileAllText(path, text));
    EXPECT_EQ(*Engine::Files::ReadText(path), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(File::ReadFileAllText(path), text);
    // Replacing keeps nothing of the old content.
    ASSERT_TRUE(File::WriteFileAllText(path, "x"));
    EXPECT_EQ(File::ReadFileAllText(path), "x");
    EXPECT_EQ(File::ReadFileAllBytes(path), (std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 'x'}));
}

TEST_F(FileTest, ReadsFilesWithoutAMarkAndOnlyStripsALeadingOne) {
    struct Case {
        std::string onDisk;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"\xEF\xBB", "\xEF\xBB"},                                    // a partial mark is content
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},                          // not leading
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "b", "\xEF\xBB\xBF" "b"},        // only the first mark goes
    };
    const auto path = folder / "in.txt";
    for (const Case& c : cases) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, c.onDisk));
        EXPECT_EQ(File::ReadFileAllText(path), c.text);
    }
}

TEST_F(FileTest, MissingOrUnreadableFilesRaiseAndFailedWritesLeaveNothing) {
    for (auto read : {+[](const std::filesystem::path& p) { (void)File::ReadFileAllText(p); },
                      +[](const std::filesystem::path& p) { (void)File::ReadFileAllBytes(p); }}) {
        try {
            read(folder / "missing.json");
            FAIL() << "expected File Not Found";
        } catch (const VantorFrameworkException& e) {
            EXPECT_EQ(e.Message(), "File Not Found");
        }
    }
    Engine::Testing::LogCapture quiet;
    try {
        (void)File::ReadFileAllText(folder.Path());  // a folder exists but is no file
        FAIL() << "expected File Not Readable";
    } catch (const VantorFrameworkException& e) {
        EXPECT_EQ(e.Message(), "File Not Readable");
    }
    // A write into a folder that does not exist fails and leaves nothing behind.
    EXPECT_FALSE(File::WriteFileAllText(folder / "no-such-dir" / "f.txt", "x"));
    EXPECT_FALSE(Engine::Files::Exists(folder / "no-such-dir"));
}

}  // namespace
