// Owner-only files for secrets: mode 0600 from the start, never replacing a
// file in create-only mode, replaced whole otherwise.

#include "engine/storage/PrivateFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/storage/Files.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using Engine::PrivateFile;

namespace {

// One secret file is taken through its life in a single folder: created, refused a second create,
// replaced whole, and finally opened to the group. The steps build on each other, because each
// read-back depends on the write before it.
TEST(PrivateFileTest, WritesOwnerOnlyFilesAndNeverReplacesInCreateOnlyMode) {
    char pattern[] = "/tmp/clawminer-private-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const fs::path file = dir / "secret";
    // The umask belongs to the whole process, so it is put back right after the one write that
    // needs it.
    const mode_t old = ::umask(0);  // even a umask that hides nothing leaves it owner-only
    EXPECT_TRUE(PrivateFile::Write(file, "first", PrivateFile::Mode::CreateOnly));
    ::umask(old);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(PrivateFile::IsOpenToOthers(file));
    {
        // The capture is limited to this block, so it sees the refused write and not the
        // successful ones around it.
        TestSupport::LogCapture log;
        EXPECT_FALSE(PrivateFile::Write(file, "second", PrivateFile::Mode::CreateOnly));
        EXPECT_TRUE(log.Contains("PrivateFile: cannot create " + file.string()));
        EXPECT_FALSE(log.Contains("second")) << "the bytes never reach the log";
    }
    EXPECT_EQ(Engine::Files::ReadText(file), "first");
    EXPECT_TRUE(PrivateFile::Write(file, "third", PrivateFile::Mode::Replace));
    EXPECT_EQ(Engine::Files::ReadText(file), "third");
    EXPECT_EQ(Engine::Files::List(dir), std::vector<std::string>{"secret"}) << "no temporary file left";
    // One extra bit is enough: 0600 becomes 0640.
    fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
    EXPECT_TRUE(PrivateFile::IsOpenToOthers(file));
    fs::remove_all(dir);
}

}  // namespace
