/*
 * Checks the handling of stored files: which keys may become file names, how a file is replaced,
 * read, moved aside or swept up, and where the data folder lies and who may hold it. Tests that
 * touch the disk work in a temporary folder of their own. The data folder test changes environment
 * variables of the whole process and so restores them, and the lock test forks to try the lock
 * from a second process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileKey.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using namespace platform::files;
using testing_support::FileSizeLimit;
using testing_support::TempFolder;

TEST(FileKey, RefusesKeysThatCouldLeaveTheirFolder) {
    struct Case {
        const char* key;
        bool safe;
    };
    // A temporary's name is a dot, the key, ".tmp-" and exactly six characters. Without the
    // leading dot, or with seven characters as in ABCDEFG, the key is an ordinary one and allowed.
    const Case cases[] = {
        {"UserData", true},
        {"Normal.Normal.Til100", true},
        {"Normal.MetaData", true},
        {"a b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../prefs.sqlite3", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"x..y", false},
        {"tab\there", false},
        {"new\nline", false},
        // The form of the folder's own temporaries, which the sweep at start-up deletes.
        {".k.tmp-ABCDEF", false},
        {".UserData.tmp-x1y2z3", false},
        {"k.tmp-ABCDEF", true},
        {".k.tmp-ABCDEFG", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeFileKey(c.key), c.safe) << '"' << c.key << '"';
    // The length is given because a plain C string would end at the NUL and be checked as "a",
    // which is allowed.
    EXPECT_FALSE(IsSafeFileKey(std::string_view("a\0b", 3)));
}

TEST(AtomicFile, WriteReplacesTheWholeContentAndLeavesNoTemporaries) {
    TempFolder dir;
    const std::string path = dir / "doc";
    ASSERT_TRUE(WriteWholeFile(path, "a long first version of the document"));
    // The second text is shorter on purpose: writing over the old bytes without truncating would
    // leave the tail of the first version behind.
    ASSERT_TRUE(WriteWholeFile(path, "short"));
    EXPECT_EQ(ReadWholeFile(path).value_or("?"), "short");
    int entries = 0;
    // The iterator lists dot files too, so a leftover temporary would be counted.
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailedWriteReportsTheErrorAndKeepsThePreviousContent) {
    TempFolder dir;
    const std::string path = dir / "doc";
    ASSERT_TRUE(WriteWholeFile(path, "saved before"));
    FileResult result;
    {
        // The inner block lifts the limit before the checks, so that nothing else this process
        // writes to a file, such as a test report, is cut off at 4 bytes.
        FileSizeLimit full(4);
        result = WriteWholeFile(path, "a new content too large for the disk");
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_EQ(ReadWholeFile(path).value_or("?"), "saved before");
    RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FoldersAndFilesMadeForStoredDataAreThePlayersOwn) {
    TempFolder dir;
    const std::string nested = dir / "share/zandor";
    ASSERT_TRUE(EnsureDirectory(nested));
    // The parent created on the way needs owner-only access as well. The mask keeps just the
    // permission bits, so the comparison is with 0700.
    for (const std::string& folder : {dir / "share", nested})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    ASSERT_TRUE(WriteWholeFile(nested + "/device-id", "id"));
    EXPECT_EQ(fs::status(nested + "/device-id").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A file another program made readable to everyone.
    ASSERT_TRUE(WriteWholeFile(nested + "/old", "x"));
    // The file starts as 0600, as checked above, and becomes 0644 here.
    fs::permissions(nested + "/old", fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    MakePrivate(nested + "/old");
    EXPECT_EQ(fs::status(nested + "/old").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, ReadingAMissingFileIsNothingWithoutAnError) {
    TempFolder dir;
    // Starts with text so that the check below shows the error being cleared, not merely left
    // alone.
    std::string error = "unchanged?";
    EXPECT_FALSE(ReadWholeFile(dir / "none", &error).has_value());
    EXPECT_TRUE(error.empty());
}

TEST(AtomicFile, MoveAsideKeepsTheBytesUnderANewNameEachTime) {
    TempFolder dir;
    const std::string path = dir / "store";
    ASSERT_TRUE(WriteWholeFile(path, "garbage 1"));
    const std::string first = MoveAside(path);
    ASSERT_TRUE(WriteWholeFile(path, "garbage 2"));
    // Both moves may fall within the same moment, and a repeated name would overwrite the first
    // set of bytes.
    const std::string second = MoveAside(path);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(ReadWholeFile(first).value_or("?"), "garbage 1");
    EXPECT_EQ(ReadWholeFile(second).value_or("?"), "garbage 2");
}

TEST(AtomicFile, StaleTemporariesOfAKilledWriterAreRemovedButDataIsNot) {
    TempFolder dir;
    ASSERT_TRUE(WriteWholeFile(dir / "keep", "x"));
    ASSERT_TRUE(WriteWholeFile(dir / ".hidden-key", "y"));
    ASSERT_TRUE(WriteWholeFile(dir / ".keep.tmp-Ab12Cd", "half written"));
    RemoveStaleTemporaries(dir.path());
    EXPECT_TRUE(Exists(dir / "keep"));
    EXPECT_TRUE(Exists(dir / ".hidden-key"));
    EXPECT_FALSE(Exists(dir / ".keep.tmp-Ab12Cd"));
}

TEST(DataFolder, CommandLineFolderWinsThenXdgThenHome) {
    // Copied into strings because a later setenv may invalidate the pointer that getenv returned.
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(ResolveDataFolder("/given"), "/given");
    // The program's own subfolder is added to the XDG folder, but not to one given on the command
    // line.
    EXPECT_EQ(ResolveDataFolder(""), "/xdg/data/zandor");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(ResolveDataFolder(""), "/home/player/.local/share/zandor");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ResolveDataFolder(""), "/home/player/.local/share/zandor");
    if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataFolder, ASecondProcessIsToldTheFolderIsInUse) {
    TempFolder dir;
    std::string error;
    auto lock = DataFolderLock::Acquire(dir.path(), &error);
    ASSERT_TRUE(lock) << error;

    pid_t child = fork();
    if (child == 0) {
        std::string childError;
        auto second = DataFolderLock::Acquire(dir.path(), &childError);
        // The child reports through its exit code, since a failed expectation in it would not
        // reach the parent's results. _exit skips destructors, so its copies of the lock and the
        // temporary folder clean up nothing that the parent still uses.
        _exit(!second && childError.find("in use") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED rules out a child killed by a signal, for which the exit status has no meaning.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    lock.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), &error)) << "released with its owner";
}
