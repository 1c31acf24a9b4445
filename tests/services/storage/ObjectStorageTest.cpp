/*
 * Saves small documents as files, one per key, and checks that whatever goes wrong, the last good
 * copy or the caller's object survives. Overwrite reads a file into an existing object, so a
 * failed load can be told from a good one by the values it leaves behind. Failures are brought
 * about for real, with damaged files, a size limit, a full disk and a killed process, and are then
 * judged from the files, the log and a fresh load. The kill test works on KeyValueStore and checks
 * that values saved together stay together.
 */
#include "services/storage/ObjectStorage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/SmallDisk.h"
#include "tests/services/storage/StorageFixture.h"

namespace fs = std::filesystem;
using HyperCasual::Storage::KeyValueStore;
using HyperCasual::Storage::ObjectStorage;

namespace {

// The defaults are unlike the values the tests put in, so a member that was not loaded stands out.
struct Profile {
    int coins = 0;
    std::string name = "unset";
};
std::string ToJson(const Profile& p) {
    return nlohmann::json{{"coins", p.coins}, {"name", p.name}}.dump();
}
// Assigns only the members the text names with the right type, which lets Overwrite merge a
// partial document into p. It returns false before touching p when the text is not a JSON object.
bool FromJson(std::string_view text, Profile& p) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    if (j.contains("coins") && j["coins"].is_number_integer()) p.coins = j["coins"];
    if (j.contains("name") && j["name"].is_string()) p.name = j["name"];
    return true;
}

class ObjectStorageTest : public testing_support::StorageTest {
  protected:
    std::string FileOf(const std::string& key) const { return data / ("ObjectStorage/" + key); }
    // Lists the copies kept of files that could not be read. rfind with position 0 matches only at
    // the start, so this is a prefix test on \"<key>.corrupt-\". The folder must exist, as
    // directory_iterator throws otherwise.
    std::vector<std::string> SetAsideFiles(const std::string& key) const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(data / "ObjectStorage"))
            if (e.path().filename().string().rfind(key + ".corrupt-", 0) == 0)
                out.push_back(e.path().string());
        return out;
    }
};

}  // namespace

TEST_F(ObjectStorageTest, SavedObjectsComeBackAndMissingOnesLeaveTheTargetAlone) {
    ObjectStorage& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("Profile", Profile{42, "Rin"}));
    Profile loaded;
    EXPECT_TRUE(storage.Overwrite("Profile", loaded));
    EXPECT_EQ(loaded.coins, 42);
    EXPECT_EQ(loaded.name, "Rin");

    Profile untouched{7, "keep"};
    EXPECT_FALSE(storage.Overwrite("Nobody", untouched));
    EXPECT_EQ(untouched.coins, 7);
    EXPECT_EQ(untouched.name, "keep");

    // Members the file does not name keep their values.
    ASSERT_TRUE(storage.SaveText("Partial", R"({"coins":5})"));
    Profile partial{1, "mine"};
    EXPECT_TRUE(storage.Overwrite("Partial", partial));
    EXPECT_EQ(partial.coins, 5);
    EXPECT_EQ(partial.name, "mine");

    // The result tells whether there was something to remove, so the second call on the same key
    // answers false.
    EXPECT_TRUE(storage.Remove("Profile"));
    EXPECT_FALSE(storage.Remove("Profile"));
    EXPECT_FALSE(fs::exists(FileOf("Profile")));
}

TEST_F(ObjectStorageTest, FilesAreEncipheredUnlessAskedOtherwise) {
    ObjectStorage plain("PlainStorage");
    // Set before the first save, so the file holds the JSON as it is. The exact comparison works
    // because nlohmann::json writes its keys in alphabetical order.
    plain.EncryptData = false;
    ASSERT_TRUE(plain.Save("Doc", Profile{3, "x"}));
    EXPECT_EQ(platform::files::ReadWholeFile(data / "PlainStorage/Doc").value_or(""),
              R"({"coins":3,"name":"x"})");
    ASSERT_TRUE(ObjectStorage::Default().Save("Doc", Profile{3, "x"}));
    const std::string enciphered = platform::files::ReadWholeFile(FileOf("Doc")).value_or("");
    EXPECT_EQ(enciphered.find("coins"), std::string::npos);
    // Needed beside the search above: a missing file is read here as an empty text, in which
    // \"coins\" would not be found either.
    EXPECT_FALSE(enciphered.empty());
}

TEST_F(ObjectStorageTest, KeysThatWouldLeaveTheFolderAreRefusedWithAnError) {
    ObjectStorage& storage = ObjectStorage::Default();
    engine::LogCapture log;
    // Covers an empty name, the parent folder, paths with either kind of slash and an absolute
    // path.
    for (const char* key : {"", "..", "../escape", "a/b", "/tmp/abs", "..\\win"}) {
        EXPECT_FALSE(storage.Save(key, Profile{})) << key;
        Profile p;
        EXPECT_FALSE(storage.Overwrite(key, p)) << key;
        EXPECT_FALSE(storage.Remove(key)) << key;
    }
    // Six keys times three operations, so each refusal logs exactly one error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 18);
    // Where \"../escape\" would have landed, one level above the storage folder. Likewise \"a/b\"
    // would have needed a folder named a.
    EXPECT_FALSE(fs::exists(data / "escape"));
    EXPECT_FALSE(fs::exists(data / "ObjectStorage/a"));
}

TEST_F(ObjectStorageTest, AKeyShapedLikeATemporaryFileIsRefusedRatherThanSweptAwayAtTheNextStart) {
    engine::LogCapture log;
    EXPECT_FALSE(ObjectStorage::Default().Save(".k.tmp-ABCDEF", Profile{5, "lost"}));
    EXPECT_TRUE(log.Contains("refuses the key \".k.tmp-ABCDEF\"", engine::LogType::Error));
    // The refusal comes at the save, so no file is made and the caller learns at once that the
    // value was not kept.
    EXPECT_FALSE(fs::exists(FileOf(".k.tmp-ABCDEF")));
}

TEST_F(ObjectStorageTest, AFileThatDoesNotDecipherOrParseIsKeptAsideAndTreatedAsMissing) {
    ObjectStorage& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("Seed", Profile{}));  // makes the folder
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"random bytes", "\x01\x02garbage\xff"},
        {"Base64 of nothing we made", "QUJDREVGR0hJSktMTU5PUA=="},
        {"plain JSON where a cipher belongs", R"({"coins":99})"},
    };
    for (const auto& c : cases) {
        // Planted anew in each round, because the failed load before it moved the file away.
        ASSERT_TRUE(platform::files::WriteWholeFile(FileOf("Broken"), c.content));
        engine::LogCapture log;
        Profile p{1, "before"};
        EXPECT_FALSE(storage.Overwrite("Broken", p)) << c.what;
        // Overwrite must fail before it changes the target, or a damaged file would leave the
        // caller with a half-filled object.
        EXPECT_EQ(p.coins, 1) << c.what;
        EXPECT_TRUE(log.Contains("kept it as", engine::LogType::Error)) << c.what;
        EXPECT_FALSE(fs::exists(FileOf("Broken"))) << c.what;
    }
    // Deciphers, but is not the document.
    ASSERT_TRUE(storage.SaveText("Broken", "[1, 2"));
    Profile p;
    EXPECT_FALSE(storage.Overwrite("Broken", p));

    const auto aside = SetAsideFiles("Broken");
    // Three files from the loop and one from the cut-off document, all under the same key, so each
    // needs a name of its own or a later one would replace an earlier.
    ASSERT_EQ(aside.size(), 4u);
    // A new save makes a new file; the kept ones stay as they were.
    ASSERT_TRUE(storage.Save("Broken", Profile{2, "new"}));
    EXPECT_EQ(SetAsideFiles("Broken").size(), 4u);
    bool randomBytesKept = false;
    // Directory order is not defined, so every kept file is compared until one is found to hold
    // the planted bytes unchanged.
    for (const auto& f : aside) randomBytesKept |= platform::files::ReadWholeFile(f) == cases[0].content;
    EXPECT_TRUE(randomBytesKept);
}

TEST_F(ObjectStorageTest, AWriteThatFailsReportsItAndLeavesThePreviousFile) {
    ObjectStorage& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("Profile", Profile{10, "saved"}));
    const std::string before = platform::files::ReadWholeFile(FileOf("Profile")).value_or("");
    engine::LogCapture log;
    bool saved;
    {
        // The limit ends with the block, so the reads that follow work under normal conditions.
        testing_support::FileSizeLimit full(8);
        saved = storage.Save("Profile", Profile{20, std::string(5000, 'n')});
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("could not save Profile", engine::LogType::Error));
    // Compared byte for byte, so a file that was cut short or partly rewritten would be noticed
    // even if it still loaded.
    EXPECT_EQ(platform::files::ReadWholeFile(FileOf("Profile")).value_or(""), before);
    Profile p;
    EXPECT_TRUE(storage.Overwrite("Profile", p));
    EXPECT_EQ(p.coins, 10);
}

TEST_F(ObjectStorageTest, AFullDiskKeepsTheLastSavedDocumentAndSavesAgainOnceThereIsSpace) {
    // Free space of 0, 4 KiB and 40 KiB lets the write run out at different points. The name alone
    // is 64 KiB, so the new document fits in none of them.
    for (size_t freeBytes : {size_t{0}, size_t{4096}, size_t{40 * 1024}}) {
        testing_support::SmallDisk disk(256 * 1024);
        if (!disk.ok())
            GTEST_SKIP() << "cannot mount a small disk here (needs root); the size-limit case covers it";
        // The second argument tells the storage which folder to live in, here the small disk. The
        // lambda refers to disk, which outlives storage because it is declared first.
        ObjectStorage storage("ObjectStorage", [&] { return disk.path(); });
        ASSERT_TRUE(storage.Save("Profile", Profile{10, "saved"}));
        disk.Fill(freeBytes);
        engine::LogCapture log;
        EXPECT_FALSE(storage.Save("Profile", Profile{20, std::string(64 * 1024, 'n')})) << freeBytes;
        EXPECT_TRUE(log.Contains("could not save Profile", engine::LogType::Error)) << freeBytes;
        Profile p;
        EXPECT_TRUE(storage.Overwrite("Profile", p)) << freeBytes;
        EXPECT_EQ(p.coins, 10) << freeBytes;
        // Only the saved document may be left: a forgotten temporary file would go on taking up
        // space on a disk that has none.
        for (auto& e : fs::directory_iterator(disk.path() + "/ObjectStorage"))
            EXPECT_EQ(e.path().filename(), "Profile") << "nothing set aside or left half-written";
        disk.Free();
        EXPECT_TRUE(storage.Save("Profile", Profile{20, "later"})) << freeBytes;
        EXPECT_TRUE(storage.Overwrite("Profile", p));
        EXPECT_EQ(p.coins, 20);
    }
}

TEST_F(ObjectStorageTest, RemoveAllEmptiesTheFolderAndKeepsItUsable) {
    ObjectStorage& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("A", Profile{}));
    ASSERT_TRUE(storage.Save("B", Profile{}));
    engine::LogCapture log;
    storage.RemoveAll();
    EXPECT_TRUE(log.Contains("Remove all object in "));
    // The folder itself stays, and the save at the end shows that the same storage object can go
    // on using it.
    EXPECT_TRUE(fs::is_directory(data / "ObjectStorage"));
    EXPECT_TRUE(fs::is_empty(data / "ObjectStorage"));
    EXPECT_TRUE(storage.Save("A", Profile{}));
}

// A child writes without pause until it is killed, and the parent then opens what is on the disk.
// Five rounds work on the same store, each going on from the values the previous one left.
TEST_F(ObjectStorageTest, AProcessKilledWhileSavingLeavesAStoreThatOpensWithOldOrNewValues) {
    KeyValueStore::Repo().Get("Run").Set("seed", 0);
    int lastA = 0;
    for (int round = 0; round < 5; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            KeyValueStore& store = KeyValueStore::Repo().Get("Run");
            // Continues from the stored number: if the last round left a = 12, this child begins
            // with 13. That lets the parent require that a grows from round to round.
            const int first = store.GetInt("a") + 1;
            for (int i = first;; ++i) {
                // The three values are saved as one step, so b is the negative of a in any
                // complete file. A file showing a = 8 with b = -7 would mean that the step had
                // been split.
                store.SetMultiKeysScope([&] {
                    store.Set("a", i);
                    // The padding goes from 0 to 39 * 200 = 7800 characters and starts over, so
                    // the file grows and shrinks between saves.
                    store.Set("padding", std::string(static_cast<size_t>(i % 40) * 200, 'p'));
                    store.Set("b", -i);
                });
                // Sent once the first scope has returned, so the parent knows that at least the
                // value first has been saved.
                if (i == first) {
                    char one = 1;
                    (void)!write(ready[1], &one, 1);
                }
            }
        }
        // The parent gives up its writing end so that read returns 0 if the child dies early; with
        // that end open it would wait forever.
        close(ready[1]);
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1) << "the writer saved once";
        close(ready[0]);
        // Waits of 5, 12, 19, 26 and 33 ms make the kill fall at different moments of the write.
        usleep(5000 + round * 7000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child's loop has no end, so any finish other than by the signal means that it
        // failed.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Drops the store cached in this process, so the next Get reads the file the child left.
        KeyValueStore::Repo().Clear();
        engine::LogCapture log;
        KeyValueStore& store = KeyValueStore::Repo().Get("Run");
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "the file opens";
        const int a = store.GetInt("a");
        EXPECT_EQ(store.GetInt("b"), -a);
        // The byte was sent after a = lastA + 1 had been saved, so an equal or smaller value would
        // mean that a reported save was lost.
        EXPECT_GT(a, lastA) << "the save reported before the kill is kept";
        lastA = a;
    }
    EXPECT_GT(lastA, 0);
}
