/*
 * Exercises a SQLite-backed preferences store through real folders, real processes and forced
 * write failures, and then the static facade over it. Most tests follow one path: open a store on
 * a temporary folder, set values, save, close, open again and compare. Closing matters, because an
 * open store holds its folder and a second open on it is refused, even within the same process.
 * The failure tests also check what stays on disk: the last good save must remain readable, and a
 * file is moved aside when it is not a database, not when the disk refuses a write.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/PlatformLog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/SmallDisk.h"
#include "tests/platform/files/TempFolder.h"

using platform::prefs::PrefsStore;
using testing_support::FileSizeLimit;
using testing_support::TempFolder;

namespace {

// A failed open is reported without stopping the test, and null is returned. Callers that
// dereference the result in the same expression therefore rely on the open succeeding; the others
// can follow with ASSERT_TRUE.
std::unique_ptr<PrefsStore> OpenOrFail(const TempFolder& dir) {
    std::string error;
    auto store = PrefsStore::Open(dir.path(), &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Collects platform log lines for the test's lifetime.
struct CapturedLog {
    // Holds copies of the text, since the sink receives string views that may not outlive the
    // call.
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
    CapturedLog() {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // destructor removes the sink.
        platform::SetLogSink([this](platform::LogLevel l, std::string_view m) { lines.emplace_back(l, m); });
    }
    // Installs an empty sink instead of restoring an earlier one, so two of these must not
    // overlap.
    ~CapturedLog() { platform::SetLogSink({}); }
    bool HasError(const std::string& text) const {
        for (auto& [level, line] : lines)
            if (level == platform::LogLevel::Error && line.find(text) != std::string::npos) return true;
        return false;
    }
};

// Files moved aside in a folder: what a damaged store leaves behind.
std::vector<std::string> SetAside(const std::string& folder) {
    std::vector<std::string> out;
    // Looks at the folder itself, not its subfolders, and throws if the folder does not exist.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
}

}  // namespace

TEST(PrefsStore, TypedValuesAnswerOnlyForTheirOwnKind) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("level", 3);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "Zan");
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Zan");
    EXPECT_FALSE(store->GetInt("volume"));
    EXPECT_FALSE(store->GetString("level"));
    EXPECT_FALSE(store->GetFloat("missing"));
    // A key holds one value of one kind: setting a string replaces the integer 3, so GetInt then
    // finds nothing.
    store->SetString("level", "now a text");
    EXPECT_FALSE(store->GetInt("level"));
    EXPECT_EQ(store->GetString("level"), "now a text");
}

TEST(PrefsStore, SavedValuesAndDeletionsSurviveARestart) {
    TempFolder dir;
    {
        auto store = OpenOrFail(dir);
        store->SetInt("CurrentLevel", 7);
        store->SetFloat("pitch", -1.5f);
        // Quotes and SQL text must come back unchanged, which shows the value is handled as data
        // and not as part of a statement.
        store->SetString("quote", "it's \"quoted\"; DROP TABLE prefs; --");
        store->SetString("gone", "x");
        // Saves "gone" first, so that the second save has to remove a key already on disk and not
        // just drop a pending one.
        ASSERT_TRUE(store->Save());
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenOrFail(dir);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 7);
    EXPECT_EQ(store->GetFloat("pitch"), -1.5f);
    EXPECT_EQ(store->GetString("quote"), "it's \"quoted\"; DROP TABLE prefs; --");
    EXPECT_FALSE(store->HasKey("gone"));
    // The deletion and the new key go into the same save, and their order counts: "after" is set
    // later and must survive.
    store->DeleteAll();
    store->SetInt("after", 1);
    ASSERT_TRUE(store->Save());
    // The old store has to be released first. In a plain assignment the right-hand side would run
    // while the old store still held the folder, and the open would be refused.
    store.reset();
    store = OpenOrFail(dir);
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    EXPECT_EQ(store->GetInt("after"), 1);
    // Setting what a key holds is no change, and nothing is written for it; another kind of value is one.
    store->SetInt("after", 1);
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetFloat("after", 1.0f);
    EXPECT_TRUE(store->HasPendingChanges());
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenOrFail(dir)->GetFloat("after"), 1.0f);
}

TEST(PrefsStore, TheStoreFilesAreThePlayersOwn) {
    TempFolder dir;
    {
        auto store = OpenOrFail(dir);
        store->SetInt("a", 1);
        ASSERT_TRUE(store->Save());
        // Checked while the store is open, because SQLite normally removes the -wal and -shm files
        // when the last connection closes. The mask keeps the nine permission bits, so the
        // comparison demands exactly 0600.
        for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm", ".lock"})
            EXPECT_EQ(std::filesystem::status(dir / name).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << name;
    }
    // A store an older version left readable to everyone is made private when opened.
    std::filesystem::permissions(dir / PrefsStore::kFileName, std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // The returned store is destroyed at the end of this statement; the tightened mode stays on
    // the file.
    OpenOrFail(dir);
    EXPECT_EQ(std::filesystem::status(dir / PrefsStore::kFileName).permissions() &
                  std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST(PrefsStore, UnsavedChangesAreSavedWhenTheStoreCloses) {
    TempFolder dir;
    // The temporary store closes at the end of the statement with no call to Save, so the value
    // can reach the disk only through closing.
    OpenOrFail(dir)->SetInt("atExit", 5);
    EXPECT_EQ(OpenOrFail(dir)->GetInt("atExit"), 5);
}

TEST(PrefsStore, AFileThatIsNotADatabaseIsKeptAsideAndTheGameStartsFresh) {
    TempFolder dir;
    const std::string path = dir / PrefsStore::kFileName;
    const std::string garbage(4096, '\x5a');
    ASSERT_TRUE(platform::files::WriteWholeFile(path, garbage));
    // Installed before the open, since the error line is expected while the store is being opened.
    CapturedLog log;
    auto store = OpenOrFail(dir);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("anything"));
    ASSERT_FALSE(store->movedAsidePath().empty());
    EXPECT_EQ(platform::files::ReadWholeFile(store->movedAsidePath()).value_or(""), garbage);
    EXPECT_TRUE(log.HasError(store->movedAsidePath()));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Save());
}

TEST(PrefsStore, AnIoErrorAtOpenLeavesEveryFileWhereItIsAndSaysSo) {
    TempFolder dir;
    {
        auto store = OpenOrFail(dir);
        store->SetInt("CurrentLevel", 7);
        ASSERT_TRUE(store->Save());
    }
    const auto before = platform::files::ReadWholeFile(dir / PrefsStore::kFileName);
    // Without this, two failed reads would compare equal at the end and the check would prove
    // nothing.
    ASSERT_TRUE(before);
    CapturedLog log;
    std::string error;
    {
        // Opening the store makes its shared-memory file, which the limit refuses: a disk I/O error.
        FileSizeLimit full(1);
        EXPECT_FALSE(PrefsStore::Open(dir.path(), &error));
    }
    EXPECT_NE(error.find("was left as it is"), std::string::npos) << error;
    EXPECT_TRUE(log.HasError("cannot be used now"));
    EXPECT_TRUE(SetAside(dir.path()).empty());
    EXPECT_EQ(platform::files::ReadWholeFile(dir / PrefsStore::kFileName), before);
    EXPECT_EQ(OpenOrFail(dir)->GetInt("CurrentLevel"), 7) << "the progress is there once the disk is usable";
}

TEST(PrefsStore, AFullDiskNeverMovesTheStoreAsideAndTheProgressComesBackWithTheSpace) {
    // Each round uses a new 1 MiB disk and leaves a different amount free, so that space can run
    // out at different steps of opening or saving.
    for (size_t freeBytes : {size_t{0}, size_t{4096}, size_t{12 * 1024}, size_t{40 * 1024}}) {
        testing_support::SmallDisk disk(1 << 20);
        if (!disk.ok())
            GTEST_SKIP() << "cannot mount a small disk here (needs root); the I/O-error case covers it";
        const std::string folder = disk.path() + "/data";
        {
            std::string error;
            auto store = PrefsStore::Open(folder, &error);
            ASSERT_TRUE(store) << error;
            store->SetInt("CurrentLevel", 7);
            store->SetString("Skins", std::string(16 * 1024, 's'));
            ASSERT_TRUE(store->Save());
        }
        disk.Fill(freeBytes);
        // Follows what Save reports: it becomes 8 only after a successful save, so the last open
        // must find 8 then and 7 otherwise.
        int expected = 7;
        {
            CapturedLog log;
            std::string error;
            auto store = PrefsStore::Open(folder, &error);
            // Both outcomes are accepted on a full disk: a refused open that leaves the file
            // alone, or a store that still shows the saved value.
            if (!store) {
                EXPECT_NE(error.find("was left as it is"), std::string::npos) << freeBytes << ": " << error;
            } else {
                EXPECT_EQ(store->GetInt("CurrentLevel"), 7) << freeBytes;
                store->SetInt("CurrentLevel", 8);
                // At 64 KiB this value is larger than each of the four free amounts, the largest
                // being 40 KiB.
                store->SetString("More", std::string(64 * 1024, 'm'));
                if (store->Save()) expected = 8;
            }
        }
        EXPECT_TRUE(SetAside(folder).empty()) << freeBytes << " bytes free";
        disk.Free();
        std::string error;
        auto store = PrefsStore::Open(folder, &error);
        ASSERT_TRUE(store) << freeBytes << ": " << error;
        EXPECT_EQ(store->GetInt("CurrentLevel"), expected) << freeBytes << " bytes free";
        EXPECT_EQ(store->GetString("Skins").value_or("").size(), 16u * 1024) << freeBytes;
        EXPECT_TRUE(store->movedAsidePath().empty());
    }
}

TEST(PrefsStore, AnUnreadableValueIsKeptInAFileOnceWithItsKey) {
    TempFolder dir;
    auto store = OpenOrFail(dir);
    store->SetString("k", "damaged text");
    store->SetInt("n", 12);
    const std::string kept = store->KeepAside("k", "UserData");
    ASSERT_FALSE(kept.empty());
    // The kept file holds the key on its first line and then the value; an integer is written as
    // decimal text, so "n" gives "n\n12\n".
    EXPECT_EQ(platform::files::ReadWholeFile(kept).value_or(""), "k\ndamaged text\n");
    EXPECT_EQ(store->KeepAside("k", "UserData"), kept) << "the same value is kept once";
    // Used as a path, this label would lead out of the store's folder; the kept file must still
    // land directly inside it.
    const std::string number = store->KeepAside("n", "../x");
    EXPECT_EQ(std::filesystem::path(number).parent_path(), dir.path()) << "a label is no path";
    EXPECT_EQ(platform::files::ReadWholeFile(number).value_or(""), "n\n12\n");
    EXPECT_TRUE(store->KeepAside("missing", "x").empty());
    EXPECT_TRUE(PrefsStore::OpenInMemory()->KeepAside("k", "x").empty());
}

TEST(PrefsStore, AFailedSaveKeepsTheFileAsItWasAndRetriesLater) {
    TempFolder dir;
    auto store = OpenOrFail(dir);
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Save());
    store->SetInt("coins", 20);
    store->SetString("big", std::string(64 * 1024, 'b'));
    CapturedLog log;
    std::string error;
    {
        FileSizeLimit full(1);
        EXPECT_FALSE(store->Save(&error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.HasError("could not be saved"));
    EXPECT_EQ(store->GetInt("coins"), 20) << "the session keeps what the game set";
    EXPECT_TRUE(store->HasPendingChanges());

    // What is on disk is still the last good save: read it through a copy of the folder.
    TempFolder copy;
    // The original folder is held by the open store, so a copy is opened instead. The -wal file
    // must go along, because committed changes may exist only there; SQLite can rebuild the -shm
    // file.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
        if (platform::files::Exists(dir / name)) std::filesystem::copy_file(dir / name, copy / name);
    EXPECT_EQ(OpenOrFail(copy)->GetInt("coins"), 10);

    // Nothing is set again before this save, so it succeeds in storing 20 only if the failed save
    // left the changes pending.
    EXPECT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(OpenOrFail(dir)->GetInt("coins"), 20);
}

TEST(PrefsStore, AProcessKilledWhileSavingLeavesOldOrNewValuesNeverAMix) {
    TempFolder dir;
    int lastA = 0;
    for (int round = 0; round < 5; ++round) {
        // The child sends one byte through this pipe after its first save, which tells the parent
        // when killing it becomes meaningful.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            std::string error;
            auto store = PrefsStore::Open(dir.path(), &error);
            // The child leaves through _exit so that it does not run on into the test framework.
            // Its end of the pipe closes too, and the parent's read then returns 0 and fails the
            // test.
            if (!store) _exit(2);
            // Continues from what the previous round left, so "a" grows from round to round, as
            // the check against lastA needs.
            const int first = store->GetInt("a").value_or(0) + 1;
            for (int i = first;; ++i) {
                // Three keys written together; a torn save would show them out of step.
                store->SetInt("a", i);
                // The length changes with i, so successive saves write different amounts: i = 53
                // gives "53" and 300 dots, while i = 50 gives just "50".
                store->SetString("b",
                                 std::to_string(i) + std::string(static_cast<size_t>(i % 50) * 100, '.'));
                store->SetInt("c", -i);
                store->Save();
                if (i == first) {
                    char one = 1;
                    (void)!write(ready[1], &one, 1);
                }
            }
        }
        // With the parent's copy of the write end closed, the read below ends instead of blocking
        // if the child dies early.
        close(ready[1]);
        // Kill it at some point after its first save, while it keeps saving.
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1) << "the writer saved once";
        close(ready[0]);
        // Waits 5, 12, 19, 26 and 33 ms in the five rounds, so that the kill falls at different
        // points of the saving.
        usleep(5000 + round * 7000);
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is opened again, since it holds the store until
        // it ends.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer must have been running";

        auto store = OpenOrFail(dir);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->movedAsidePath().empty());
        const int a = store->GetInt("a").value_or(0);
        const std::string b = store->GetString("b").value_or("0");
        EXPECT_EQ(store->GetInt("c").value_or(0), -a);
        // Cuts off the dots to get the number back. When there are none, find gives npos and
        // substr returns the whole string, so "50" still matches.
        EXPECT_EQ(b.substr(0, b.find('.')), std::to_string(a));
        EXPECT_GT(a, lastA) << "the save reported before the kill is kept";
        lastA = a;
    }
    EXPECT_GT(lastA, 0) << "the writers got to save at all";
}

TEST(PrefsStore, ASecondProcessOnTheSameFolderIsRefusedAndChangesNothing) {
    TempFolder dir;
    auto store = OpenOrFail(dir);
    store->SetInt("owner", 1);
    ASSERT_TRUE(store->Save());
    const auto before = platform::files::ReadWholeFile(dir / PrefsStore::kFileName);

    pid_t child = fork();
    if (child == 0) {
        std::string error;
        auto second = PrefsStore::Open(dir.path(), &error);
        // Exit code 0 means the open was refused for the expected reason. _exit also skips
        // destructors, so the child does not close the store or clean up the folder it inherited
        // from the parent.
        _exit(!second && error.find("in use") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(platform::files::ReadWholeFile(dir / PrefsStore::kFileName), before);
    EXPECT_EQ(store->GetInt("owner"), 1);
}

TEST(EnginePlayerPrefs, FacadeAnswersDefaultsAndPersistsOnceOpened) {
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), &error)) << error;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("missing", 42), 42);
    EXPECT_EQ(engine::PlayerPrefs::GetString("missing", "dflt"), "dflt");
    engine::PlayerPrefs::SetInt("PlayTime", 3);
    engine::PlayerPrefs::SetFloat("f", 0.5f);
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    // The refusal must come before the current store is given up, as the next line still reads
    // PlayTime from it.
    EXPECT_FALSE(engine::PlayerPrefs::Open(dir.path(), &error)) << "already held by this process";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayTime"), 3) << "a refused open keeps the open store";
    engine::PlayerPrefs::Close();
    // After Close the facade still answers calls, but from an empty store, so the saved key is
    // absent until the folder is opened again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayTime")) << "closed: a memory store";
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), &error)) << error;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayTime"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("f"), 0.5f);
    // The facade's store is shared by the whole process and would outlive this test and its
    // temporary folder if left open.
    engine::PlayerPrefs::Close();
}
