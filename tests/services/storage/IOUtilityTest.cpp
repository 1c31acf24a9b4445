/*
 * Checks that preferences saved through the encrypted layer come back unchanged, are unreadable in
 * the store beneath it, and fall back to the caller's default when they cannot be read. Most tests
 * write through Prefs and then look from another side: after a reopening of the store, or directly
 * through engine::PlayerPrefs under the name StoredKeyName gives. Damaged values are planted by
 * that same direct way. The last test needs no preferences and covers the loading of bundled
 * resources.
 */
#include "services/storage/IOUtility.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "services/storage/Enc.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/services/storage/StorageFixture.h"

using Prefs = HyperCasual::IOUtility::PlayerPrefs;

namespace {

// The sample type for the object saves and loads. The defaults are what a member keeps when the
// stored text does not supply it.
struct RateData {
    int count = 0;
    std::string when;
};
std::string ToJson(const RateData& r) {
    return nlohmann::json{{"count", r.count}, {"when", r.when}}.dump();
}
bool FromJson(std::string_view text, RateData& r) {
    // With exceptions turned off, malformed text yields a discarded value, for which is_object()
    // is false, so bad JSON and JSON of another kind such as 7.5 take the same way out.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    // A member that is absent or of the wrong type is skipped, not treated as a failure; r keeps
    // what it held.
    if (j.contains("count") && j["count"].is_number_integer()) r.count = j["count"];
    if (j.contains("when") && j["when"].is_string()) r.when = j["when"];
    return true;
}

class EncryptedPrefs : public testing_support::StorageTest {};

}  // namespace

TEST_F(EncryptedPrefs, TypedLoadsAnswerTheDefaultUntilSavedAndTheValueAfterARestart) {
    EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentLevel", 5), 5);
    EXPECT_EQ(Prefs::LoadEncryptedFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin", "car_0"), "car_0");
    EXPECT_TRUE(Prefs::LoadEncryptedBool("SE", true));
    EXPECT_FALSE(Prefs::HasEncryptedKey("CurrentLevel"));

    // Every value saved differs from the default used in the loads after the restart, so a load
    // that quietly fell back would be noticed: 7 against 5, false against true.
    EXPECT_TRUE(Prefs::SaveEncryptedInt("CurrentLevel", 7));
    EXPECT_TRUE(Prefs::SaveEncryptedFloat("Volume", 0.1f));
    EXPECT_TRUE(Prefs::SaveEncryptedString("Skin", "car_3"));
    EXPECT_TRUE(Prefs::SaveEncryptedBool("SE", false));
    EXPECT_TRUE(Prefs::SaveEncryptedObject("RateData", RateData{2, "2026-01-02T03:04:05Z"}));
    Restart();
    EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentLevel", 5), 7);
    // Compared exactly, so 0.1f has to survive being stored and read without losing a bit.
    EXPECT_EQ(Prefs::LoadEncryptedFloat("Volume", 0.5f), 0.1f);
    EXPECT_EQ(Prefs::LoadEncryptedString("Skin", "car_0"), "car_3");
    EXPECT_FALSE(Prefs::LoadEncryptedBool("SE", true));
    auto rate = Prefs::LoadEncryptedObject<RateData>("RateData");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->count, 2);
    EXPECT_EQ(rate->when, "2026-01-02T03:04:05Z");
    EXPECT_FALSE(Prefs::LoadEncryptedObject<RateData>("absent"));

    Prefs::DeleteEncryptedKey("CurrentLevel");
    EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentLevel", 5), 5);
}

TEST_F(EncryptedPrefs, KeysAndValuesAreStoredEncipheredUnderAStableName) {
    Prefs::SetEncryptedInt("BestScore", 1234);
    Prefs::SetEncryptedInt("CurrentScore", 1234);
    const std::string best = Prefs::StoredKeyName("BestScore");
    // The name must come out the same each time, or a value saved under it could not be found
    // again.
    EXPECT_EQ(best, Prefs::StoredKeyName("BestScore"));
    EXPECT_NE(best, Prefs::StoredKeyName("CurrentScore"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BestScore")) << "no key in clear";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(best));
    EXPECT_NE(engine::PlayerPrefs::GetString(best), "1234") << "no value in clear";
    // Both keys held 1234; changing one and reading the other shows that they do not share an
    // entry.
    Prefs::SetEncryptedInt("BestScore", 99);
    EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentScore"), 1234) << "two keys never collide";
}

TEST_F(EncryptedPrefs, BoolsReadTrueOnlyForOne) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"1", true}, {"0", false}, {"true", false}, {"True", false}, {"2", false}, {" 1", false}};
    for (const auto& c : cases) {
        Prefs::SetEncryptedString("Vibration", c.stored);
        // The default passed is true, so each false comes from the stored text and not from a
        // fallback. Nothing is trimmed or matched loosely: \" 1\" and \"true\" both read as false.
        EXPECT_EQ(Prefs::LoadEncryptedBool("Vibration", true), c.expected) << c.stored;
    }
}

TEST_F(EncryptedPrefs, ValuesThatDoNotDecipherOrParseReadAsTheDefault) {
    const std::string name = Prefs::StoredKeyName("CurrentLevel");
    // The layer's own cipher builds values that decipher correctly and fail only afterwards, when
    // they are read as a number.
    const HyperCasual::Storage::Enc* enc = Prefs::Cipher();
    ASSERT_NE(enc, nullptr);
    const struct {
        const char* what;
        std::string storedValue;
    } cases[] = {
        {"not Base64", "%%%"},
        {"Base64 of nothing we made", "QUJDREVGR0hJSktMTU5PUA=="},
        {"deciphers to words", enc->EncryptString("seven")},
        {"deciphers to a float", enc->EncryptString("7.5")},
        {"deciphers to an overflowing number", enc->EncryptString("99999999999")},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        // Written beneath the encrypted layer under the name it will look up, since its own
        // setters would encipher the text once more.
        engine::PlayerPrefs::SetString(name, c.storedValue);
        // 7.5 is refused, not cut to 7, and 99999999999 is refused, not wrapped, as it exceeds the
        // largest 32-bit int, 2147483647.
        EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentLevel", 11), 11) << c.what;
        // The same entries fail as objects too: even those that decipher to valid JSON, such as
        // 7.5, are bare numbers and FromJson accepts only an object.
        EXPECT_FALSE(Prefs::LoadEncryptedObject<RateData>("CurrentLevel")) << c.what;
    }
    engine::PlayerPrefs::SetString(Prefs::StoredKeyName("Ratio"), enc->EncryptString("x1.5"));
    EXPECT_EQ(Prefs::LoadEncryptedFloat("Ratio", 2.5f), 2.5f);
    EXPECT_TRUE(log.Contains("CurrentLevel cannot be read", engine::LogType::Warning));
}

TEST_F(EncryptedPrefs, ANumberUnderAnEncryptedKeyIsReportedAndKeptNotSilentlyDropped) {
    // Puts a plain integer where an enciphered text belongs. The load must answer its default 11,
    // not this 5.
    engine::PlayerPrefs::SetInt(Prefs::StoredKeyName("CurrentLevel"), 5);
    engine::LogCapture log;
    EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentLevel", 11), 11);
    // The expected text stops at the dash after the key because the rest of the kept file's name
    // is not fixed here.
    EXPECT_TRUE(
        log.Contains("CurrentLevel cannot be read (it is stored as a number, not a text); kept its "
                     "stored value as " +
                         data / "prefs.sqlite3.unreadable-CurrentLevel-",
                     engine::LogType::Warning));
}

TEST_F(EncryptedPrefs, LoadAndSaveWritesBackTheLoadedValueButNeverAnEmptyString) {
    // An empty result is not written back, so the key stays absent. The calls below do write: 4
    // and even false become stored entries, though both are only the defaults passed in.
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedString("consent", ""), "");
    EXPECT_FALSE(Prefs::HasEncryptedKey("consent"));
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedInt("CountOfRandomUnlock", 4), 4);
    EXPECT_TRUE(Prefs::LoadAndSaveEncryptedBool("IsShowGarage", false) == false);
    // No Save is called before this, so the values found afterwards were stored by the LoadAndSave
    // calls themselves.
    Restart();
    EXPECT_TRUE(Prefs::HasEncryptedKey("CountOfRandomUnlock"));
    EXPECT_EQ(Prefs::LoadEncryptedInt("CountOfRandomUnlock", 0), 4);
    EXPECT_TRUE(Prefs::HasEncryptedKey("IsShowGarage"));
}

TEST_F(EncryptedPrefs, ASaveTheDiskRefusesIsReportedAndKeepsTheLastSavedValue) {
    // An SQLite connection must not be carried across fork, so the parent closes its own and the
    // child opens another.
    engine::PlayerPrefs::Close();
    // The game runs in a child that dies right after the refused save, as a crash would.
    pid_t child = fork();
    // The child reports through its exit code, as a failed expectation here would not reach the
    // parent's results. _exit also skips destructors, so the child neither closes the store tidily
    // nor runs the fixture's cleanup on the shared folder.
    if (child == 0) {
        std::string error;
        if (!engine::PlayerPrefs::Open(data.path(), &error)) _exit(10);
        if (!Prefs::SaveEncryptedInt("CurrentLevel", 1)) _exit(11);
        engine::LogCapture log;
        bool saved;
        {
            // The limit lasts only for this block. Any one of the calls claiming success is enough
            // to set saved and end the child with 12.
            testing_support::FileSizeLimit full(1);
            saved = Prefs::SaveEncryptedString("UserData", std::string(100000, 'u'));
            Prefs::SetEncryptedInt("CurrentLevel", 2);
            saved = saved || Prefs::Save();
        }
        if (saved) _exit(12);
        if (!log.Contains("Could not store preference value", engine::LogType::Error)) _exit(13);
        // Memory and disk now differ: this session reads 2, while the parent will find 1, the last
        // value that was really stored.
        if (Prefs::LoadEncryptedInt("CurrentLevel", 0) != 2) _exit(14);  // the session keeps its value
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit is required first, since WEXITSTATUS means nothing for a child ended by a
    // signal. A code from 10 to 14 then names the step that failed.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    OpenPrefs();
    EXPECT_EQ(Prefs::LoadEncryptedInt("CurrentLevel", 0), 1);
    EXPECT_FALSE(Prefs::HasEncryptedKey("UserData"));
}

TEST_F(EncryptedPrefs, DeleteAllRemovesPlainPreferencesToo) {
    engine::PlayerPrefs::SetInt("PlayTime", 3);
    Prefs::SaveEncryptedInt("CurrentLevel", 3);
    Prefs::DeleteAll();
    Prefs::Save();
    // Reopening shows that the deletion reached the disk and did not just empty the values in
    // memory.
    Restart();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayTime"));
    EXPECT_FALSE(Prefs::HasEncryptedKey("CurrentLevel"));
}

TEST(IOUtilityResources, LoadBytesDropsTheExtensionAndAnswersNothingWhenMissing) {
    engine::Runtime runtime;
    // Registered without an extension, so \"Data/table.csv\" can be found only if LoadBytes drops
    // the \".csv\" before looking up.
    engine::Resources::Register<std::string>("Data/table",
                                             [] { return std::make_shared<std::string>("a,b\n1,2"); });
    EXPECT_EQ(HyperCasual::IOUtility::Resources::LoadBytes("Data/table.csv"), "a,b\n1,2");
    EXPECT_EQ(HyperCasual::IOUtility::Resources::LoadBytes("Data/table"), "a,b\n1,2");
    EXPECT_FALSE(HyperCasual::IOUtility::Resources::LoadBytes("Data/other.csv"));
}
