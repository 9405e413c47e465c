/*
 * Checks the Files helpers on real files in temporary folders: atomic replacement, capped reads,
 * listing, deletion and setting a file aside. A test prepares a folder, runs an operation and
 * compares the content, the folder's names and the captured log, so a leftover temporary file or
 * an extra message counts as a failure. Where the order of system calls or a failing call matters,
 * RecordingCalls sits between Files and the system for as long as the object lives. Setup writes
 * come before the recorder is created, which keeps them out of its journal and away from its
 * failures.
 */
#include "engine/storage/Files.h"

#include "engine/storage/FileCalls.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::FileSizeLimit;
using Testing::LogCapture;
using Testing::TempFolder;

class FilesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so tests share no folder and may reuse
    // names such as save.dat.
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
    // An exact list rather than a search for leftovers: whatever name a temporary file had, it
    // would show up here as a second entry.
    EXPECT_EQ(Files::List(tmp.Path()), std::vector<std::string>{"save.dat"});
}

TEST_F(FilesTest, BytesRoundTripExactly) {
    std::vector<std::uint8_t> bytes;
    // Covers all 256 byte values, among them 0 and the line endings, which text handling would cut
    // or convert. The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop
    // would never end.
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
        // Only the last case sets this; the first two fail because of the folder itself, with no
        // limit on the file size.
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
        // Taken after setUp, so that it holds what the case created. Comparing with it afterwards
        // covers both an empty folder and one with an old file.
        const auto before = Files::List(folder.Path());
        // Created after setUp, so the count below covers only the write under test.
        LogCapture log;
        bool written;
        {
            // The optional applies the limit only to the disk-full case. The block ends it before
            // the checks run, so that reading, listing and reporting are not done under the limit.
            std::optional<FileSizeLimit> full;
            // A limit of 4 against 1000 bytes: the write cannot complete, however it is split up.
            if (c.diskFull) full.emplace(4);
            written = Files::WriteAtomic(target, std::string(1000, 'x'));
        }
        EXPECT_FALSE(written);
        // Fatal on purpose, because the next line indexes the first error. One error is expected
        // in each case, even though a failed attempt may be repeated.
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
    // Checked before the folder is read, so the single error counted further down can only come
    // from that read.
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(Files::ReadText(tmp.Path()), std::nullopt);  // a folder is not a file
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(FilesTest, FolderHelpers) {
    ASSERT_TRUE(Files::MakeDirectories(tmp / "a" / "b" / "c"));
    EXPECT_TRUE(Files::MakeDirectories(tmp / "a" / "b"));  // already there is fine
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a" / "z.txt", std::string_view("z")));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a" / "m.txt", std::string_view("m")));
    // z.txt was written before m.txt, so this order shows sorting by name and not by creation. The
    // subfolder b is listed too, but not its child c.
    EXPECT_EQ(Files::List(tmp / "a"), (std::vector<std::string>{"b", "m.txt", "z.txt"}));
    EXPECT_TRUE(Files::List(tmp / "nowhere").empty());

    LogCapture log;
    EXPECT_TRUE(Files::Delete(tmp / "a" / "m.txt"));
    EXPECT_FALSE(Files::Exists(tmp / "a" / "m.txt"));
    EXPECT_FALSE(Files::Delete(tmp / "a" / "m.txt"));  // nothing there: not an error
    EXPECT_TRUE(log.Errors().empty());
    // The folder still holds b and z.txt. A Delete that worked recursively would succeed here and
    // destroy them; it has to refuse and log, unlike the delete of a missing file above.
    EXPECT_FALSE(Files::Delete(tmp / "a"));  // not empty
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Files::Exists(tmp / "a" / "z.txt"));
}

// Passes every call to the system and notes it, with descriptors and
// temporary names made readable ("tmp" for the temporary file). A call can be
// set to fail a number of times with an errno of choice.
class RecordingCalls : public FileCalls {
public:
    // op is compared with the start of a journal entry, so "rename" catches every rename while
    // "sync tmp" leaves "sync folder" alone. times counts down to 0, where the failure is used up;
    // a negative value never gets there and so fails every time.
    struct Failure {
        std::string op;
        int error;
        int times;
    };
    // Files goes through this object from here until the destructor runs. Keep one recorder at a
    // time: the destructor installs null and does not bring back an earlier one.
    explicit RecordingCalls(const std::filesystem::path& folder) : folder_(folder.string()) { FileCalls::Install(this); }
    ~RecordingCalls() override { FileCalls::Install(nullptr); }

    // One entry per call in the order made, including calls that were set to fail, because Fails
    // notes the call before it decides.
    std::vector<std::string> journal;
    std::vector<std::string> tempNames;  // every temporary name asked for
    std::vector<Failure> failures;

    int Open(const std::string& path, int flags, mode_t mode) override {
        const std::string name = Name(path);
        // Noted before the failure check, so a temporary name that was refused with EEXIST is
        // recorded as well.
        if (name == "tmp") tempNames.push_back(std::filesystem::path(path).filename().string());
        if (Fails("open " + name)) return -1;
        int fd = FileCalls::Open(path, flags, mode);
        // Later calls carry only the descriptor; this map gives them back the readable name.
        // Failed opens have no descriptor to remember.
        if (fd >= 0) names_[fd] = name;
        return fd;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails("write " + names_[fd]) ? -1 : FileCalls::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fails("sync " + names_[fd]) ? -1 : FileCalls::Sync(fd); }
    int Close(int fd) override {
        // The name is copied before the entry is erased. The entry has to go because the system
        // hands the same descriptor number out again for the next file.
        const std::string name = names_[fd];
        names_.erase(fd);
        // Even a simulated failure closes the real descriptor, otherwise each such case would leak
        // one. The comma expression then yields -1 whatever the real close returned.
        return Fails("close " + name) ? (FileCalls::Close(fd), -1) : FileCalls::Close(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fails("rename " + Name(from) + " " + Name(to)) ? -1 : FileCalls::Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) override {
        return Fails("link " + Name(from) + " " + Name(to)) ? -1 : FileCalls::Link(from, to);
    }
    int Unlink(const std::string& path) override { return Fails("unlink " + Name(path)) ? -1 : FileCalls::Unlink(path); }

private:
    // Temporary and kept files have names that change from run to run, so they are reduced to
    // fixed words: "save.dat.tmp-" with any ending becomes "tmp". The folder is recognised by
    // plain string equality, so it must be spelled just as it was given to the constructor.
    std::string Name(const std::string& path) const {
        if (path == folder_) return "folder";
        std::string name = std::filesystem::path(path).filename().string();
        if (name.find(".tmp-") != std::string::npos) return "tmp";
        if (name.find(".broken-") != std::string::npos) return "broken";
        return name;
    }
    // Notes the call, then lets the first matching failure with attempts left decide. With
    // {"rename", EIO, 1}, the first rename takes times from 1 to 0 and fails with EIO; the second
    // finds 0 and goes through to the system.
    bool Fails(const std::string& call) {
        journal.push_back(call);
        for (Failure& f : failures) {
            if (call.starts_with(f.op) && f.times != 0) {
                --f.times;
                errno = f.error;
                return true;
            }
        }
        return false;
    }
    std::string folder_;
    std::map<int, std::string> names_;
};

TEST_F(FilesTest, WriteAtomicWritesSyncsRenamesThenSyncsTheFolder) {
    ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", std::string_view("old")));
    RecordingCalls calls(tmp.Path());
    ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", std::string_view("new progress")));
    // The order is the point. The data is synced before the rename, so the final name never refers
    // to content that has not reached the disk; the folder is synced after it, because the rename
    // is a change to the folder.
    EXPECT_EQ(calls.journal, (std::vector<std::string>{"open tmp", "write tmp", "sync tmp", "close tmp",
                                                        "rename tmp save.dat", "open folder", "sync folder",
                                                        "close folder"}));
    EXPECT_EQ(Files::ReadText(tmp / "save.dat"), "new progress");

    // Names another run (even one with this run's process id) cannot take.
    ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", std::string_view("again")));
    // Two writes asked for two names, so neither attempt was repeated.
    ASSERT_EQ(calls.tempNames.size(), 2u);
    for (const std::string& name : calls.tempNames) {
        // The prefix "save.dat.tmp-" has 13 characters, and 16 lowercase hexadecimal digits
        // follow. That is why the search on the next line starts at position 13.
        EXPECT_EQ(name.size(), std::string("save.dat.tmp-").size() + 16) << name;
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 13), std::string::npos) << name;
    }
    EXPECT_NE(calls.tempNames[0], calls.tempNames[1]);
}

TEST_F(FilesTest, AFailedAttemptIsTriedOnceMoreAndASecondFailureKeepsTheOldFile) {
    struct Case {
        const char* name;
        RecordingCalls::Failure failure;
        bool written;
        size_t warnings;
        size_t errors;
    };
    // Each row gives the failure, then the expected result, warnings and errors. A failure with
    // times 1 hits the first attempt only: one warning, and the retry succeeds. With -1 the retry
    // fails too, which adds one error to the warning.
    const Case cases[] = {
        // A name already taken is not a failure: another name is drawn.
        {"the temporary name is taken", {"open tmp", EEXIST, 1}, true, 0, 0},
        {"one failed rename", {"rename", EIO, 1}, true, 1, 0},
        {"one failed sync of the file", {"sync tmp", EIO, 1}, true, 1, 0},
        {"every write fails", {"write", ENOSPC, -1}, false, 1, 1},
        {"every sync of the folder fails", {"sync folder", EIO, -1}, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = folder / "save.dat";
        ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("old progress")));
        RecordingCalls calls(folder.Path());
        calls.failures.push_back(c.failure);
        LogCapture log;
        EXPECT_EQ(Files::WriteAtomic(target, std::string_view("new progress")), c.written);
        size_t warnings = 0;
        // The comparison yields a bool, which adds 1 for a warning and 0 for anything else.
        for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings);
        ASSERT_EQ(log.Errors().size(), c.errors);
        if (warnings > 0) {
            EXPECT_NE(log.Lines()[0].text.find("; trying once more"), std::string::npos) << log.Lines()[0].text;
        }
        if (c.written) {
            EXPECT_EQ(Files::ReadText(target), "new progress");
        } else if (c.failure.op != "sync folder") {
            // The folder sync is left out because it comes after the rename: when it fails, the
            // new content may already be in place, so neither content is demanded.
            EXPECT_EQ(Files::ReadText(target), "old progress");
        }
        EXPECT_EQ(Files::List(folder.Path()), std::vector<std::string>{"save.dat"}) << "temporary file left behind";
    }
}

TEST_F(FilesTest, StaleTemporariesOfTheSameFileGoButALiveWritersAndOtherFilesStay) {
    // The first three belong to save.dat by their prefix. The other two must survive: one is a
    // temporary file of a different target, one shares the name but lacks ".tmp-".
    for (const char* name : {"save.dat.tmp-4242-0", "save.dat.tmp-0123456789abcdef", "save.dat.tmp-held",
                             "SettingData.json.tmp-0123456789abcdef", "save.dat.other"}) {
        ASSERT_TRUE(Files::WriteAtomic(tmp / name, std::string_view("left by a killed run")));
    }
    // A writer at work holds its temporary file locked.
    int held = ::open((tmp / "save.dat.tmp-held").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // flock belongs to the open file, not to the process, so a second open of the same file in
    // this very process still meets the lock. LOCK_NB turns an unexpected conflict into a failed
    // assertion where the test would otherwise hang.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    {
        LogCapture log;
        ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", std::string_view("progress")));
        EXPECT_EQ(Files::List(tmp.Path()), (std::vector<std::string>{"SettingData.json.tmp-0123456789abcdef",
                                                                      "save.dat", "save.dat.other",
                                                                      "save.dat.tmp-held"}));
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) lines.push_back(line.text);
        std::sort(lines.begin(), lines.end());  // in the folder's order
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "Files: removed the stale temporary file " + (tmp / "save.dat.tmp-0123456789abcdef").string(),
                             "Files: removed the stale temporary file " + (tmp / "save.dat.tmp-4242-0").string()}));
    }
    ::close(held);  // the writer died: its file is stale now
    // Closing the descriptor released the lock, so the same write that spared this file before now
    // removes it.
    ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", std::string_view("progress")));
    EXPECT_EQ(Files::List(tmp.Path()),
              (std::vector<std::string>{"SettingData.json.tmp-0123456789abcdef", "save.dat", "save.dat.other"}));
}

TEST_F(FilesTest, ReadIsCappedAndRefusesWhatIsNoRegularFile) {
    // The limit is inclusive: 1000 bytes are read in full, 1001 are refused.
    const size_t cap = 1000;
    ASSERT_TRUE(Files::WriteAtomic(tmp / "at-cap", std::string(cap, 'a')));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "over-cap", std::string(cap + 1, 'a')));
    ASSERT_TRUE(Files::MakeDirectories(tmp / "folder"));
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);  // would block a plain open
    struct Case {
        const char* name;
        ReadStatus status;
        std::string error;
    };
    const Case cases[] = {
        {"at-cap", ReadStatus::Ok, ""},
        {"over-cap", ReadStatus::TooLarge, (tmp / "over-cap").string() + " is larger than 1000 bytes"},
        {"missing", ReadStatus::Missing, ""},
        {"folder", ReadStatus::Unreadable, "cannot read " + (tmp / "folder").string() + ": not a regular file"},
        {"fifo", ReadStatus::Unreadable, "cannot read " + (tmp / "fifo").string() + ": not a regular file"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileRead read = Files::Read(tmp / c.name, cap);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.error, c.error);
        // A refused file gives no bytes at all, not its first 1000, so a caller cannot take a cut
        // file for a whole one.
        EXPECT_EQ(read.bytes.size(), c.status == ReadStatus::Ok ? cap : 0u);
    }
    EXPECT_TRUE(log.Lines().empty()) << "the caller decides what to log";
    if (::geteuid() != 0) {  // root reads whatever the mode says
        ::chmod((tmp / "at-cap").c_str(), 0);
        FileRead read = Files::Read(tmp / "at-cap", cap);
        EXPECT_EQ(read.status, ReadStatus::Unreadable);
        EXPECT_EQ(read.error, "cannot open " + (tmp / "at-cap").string() + ": Permission denied");
    }
}

TEST_F(FilesTest, KeptCopiesLeaveTheFileInPlaceAndNeverReplaceOneAnother) {
    const auto target = tmp / "save.dat";
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("first")));
    // "unset" is there to be overwritten: the path being empty later proves that KeepAside cleared
    // it when there was no file to keep.
    std::filesystem::path first, second, moved, nothing = "unset";
    ASSERT_TRUE(Files::KeepAside(target, &first));
    // A kept copy may be a hard link to the very same data. This write must put a new file under
    // the name; writing in place would change the kept copy to "second" as well.
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("second")));
    ASSERT_TRUE(Files::KeepAside(target, &second));
    EXPECT_EQ(Files::ReadText(target), "second") << "a kept file stays where it was";
    EXPECT_EQ(Files::ReadText(first), "first");
    EXPECT_EQ(Files::ReadText(second), "second");
    EXPECT_TRUE(first.filename().string().starts_with("save.dat.broken-20")) << first;
    EXPECT_NE(first, second);

    // Where the file system has no hard links, the file is renamed instead.
    {
        RecordingCalls calls(tmp.Path());
        calls.failures.push_back({"link", EPERM, -1});
        ASSERT_TRUE(Files::KeepAside(target, &moved));
        EXPECT_EQ(calls.journal, (std::vector<std::string>{"link save.dat broken", "rename save.dat broken",
                                                            "open folder", "sync folder", "close folder"}));
    }
    EXPECT_FALSE(Files::Exists(target));
    EXPECT_EQ(Files::ReadText(moved), "second");
    // The three kept copies; the target itself was renamed away.
    EXPECT_EQ(Files::List(tmp.Path()).size(), 3u);
    ASSERT_TRUE(Files::KeepAside(target, &nothing));  // nothing there: nothing to keep
    EXPECT_TRUE(nothing.empty());
    ASSERT_TRUE(Files::WriteAtomic(target, std::string_view("third")));
    // Moves the file away even where links work, unlike KeepAside. The variable is reused, but the
    // file it named before stays and makes up the count of four below.
    ASSERT_TRUE(Files::MoveAside(target, &moved));
    EXPECT_FALSE(Files::Exists(target));
    EXPECT_EQ(Files::ReadText(moved), "third");
    EXPECT_EQ(Files::List(tmp.Path()).size(), 4u);
}

}  // namespace
}  // namespace Engine
