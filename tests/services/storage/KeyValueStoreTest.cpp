/*
 * Checks the named key-value store, its repository and the document it leaves in object storage. A
 * store keeps each value as text under its key, typed reads parse that text, and saving writes
 * keys and values as two parallel lists. Stores built directly are saved and loaded by hand, while
 * those from the repository are loaded on first use and save themselves after each change unless
 * grouped. Tests look at the disk through the raw file or a second store object, because the first
 * one would answer from memory.
 */
#include "services/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/storage/ObjectStorage.h"
#include "tests/services/storage/StorageFixture.h"

using HyperCasual::Storage::KeyValueStore;
using HyperCasual::Storage::KeyValueStoreRepository;
using HyperCasual::Storage::ObjectStorage;

namespace {

struct Pair {
    int x = 0;
    int y = 0;
};
std::string ToJson(const Pair& p) {
    return nlohmann::json{{"x", p.x}, {"y", p.y}}.dump();
}
// Here x is required and y is optional: without an integer x the function returns false before it
// touches p.
bool FromJson(std::string_view text, Pair& p) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("x") || !j["x"].is_number_integer()) return false;
    p.x = j["x"];
    if (j.contains("y") && j["y"].is_number_integer()) p.y = j["y"];
    return true;
}

class KeyValueStoreTest : public testing_support::StorageTest {};

}  // namespace

TEST_F(KeyValueStoreTest, TypedReadsParseTheTextAndFallBackToTheDefault) {
    KeyValueStore store("Typed", ObjectStorage::Default());
    store.Set("i", 42);
    // 2 to the power of 40 is 1099511627776, too large for an int. That is why GetInt("l", -1)
    // below gives the default and not a cut-off number.
    store.Set("l", int64_t{1} << 40);
    store.Set("f", 0.1f);
    store.Set("d", 2.5);
    store.Set("b", true);
    store.Set("s", "text");
    store.SetObject("o", Pair{3, 4});
    EXPECT_EQ(store.GetInt("i"), 42);
    EXPECT_EQ(store.GetLong("l"), int64_t{1} << 40);
    EXPECT_EQ(store.GetFloat("f"), 0.1f);
    // The text is the short form that still reads back as the same float, not 0.10000000149.
    EXPECT_EQ(store.GetString("f"), "0.1");
    EXPECT_EQ(store.GetDouble("d"), 2.5);
    EXPECT_TRUE(store.GetBool("b"));
    EXPECT_EQ(store.GetString("s"), "text");
    ASSERT_TRUE(store.GetObject<Pair>("o"));
    EXPECT_EQ(store.GetObject<Pair>("o")->y, 4);

    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1) << "text that does not parse";
    EXPECT_EQ(store.GetInt("l", -1), -1) << "does not fit an int";
    EXPECT_EQ(store.GetFloat("s", 9.f), 9.f);
    // Text that is no bool gives the default here, unlike the encrypted preferences, where a
    // readable text other than "1" is false.
    EXPECT_TRUE(store.GetBool("s", true));
    EXPECT_FALSE(store.GetObject<Pair>("s"));
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
}

TEST_F(KeyValueStoreTest, SaveThenLoadRestoresEveryKeyWithItsTextInOrder) {
    {
        KeyValueStore store("Doc", ObjectStorage::Default());
        store.Set("zeta", 1);
        store.Set("alpha", "two");
        store.Set("quote\"and\\slash", "line\nbreak");
        // Overwriting keeps a key's place, while removing and setting it again moves it to the
        // end. So zeta, alpha, quote becomes alpha, quote and then alpha, quote, zeta.
        store.Set("alpha", "2");
        EXPECT_TRUE(store.Remove("zeta"));
        EXPECT_FALSE(store.Remove("zeta"));
        store.Set("zeta", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.isDirty());
    }
    KeyValueStore loaded("Doc", ObjectStorage::Default());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Keys(), (std::vector<std::string>{"alpha", "quote\"and\\slash", "zeta"}));
    EXPECT_EQ(loaded.GetString("alpha"), "2");
    EXPECT_EQ(loaded.GetString("quote\"and\\slash"), "line\nbreak");
    EXPECT_EQ(loaded.GetInt("zeta"), 3);

    auto json = ObjectStorage::Default().LoadText("Doc");
    ASSERT_TRUE(json);
    // Compares the exact text, as it is the stored format: the value at an index belongs to the
    // key at that index, and numbers are written as strings.
    EXPECT_EQ(*json, R"({"keys":["alpha","quote\"and\\slash","zeta"],"values":["2","line\nbreak","3"]})");
}

TEST_F(KeyValueStoreTest, AutoSaveWritesEachChangeUnlessGroupedInAScope) {
    KeyValueStore& store = KeyValueStore::Repo().Get("Grouped");
    EXPECT_TRUE(store.AutoSave);
    const std::string path = ObjectStorage::Default().PathOf("Grouped");
    store.Set("a", 1);
    const auto afterFirst = platform::files::ReadWholeFile(path);
    // Save() was not called, so a file at this point is the work of AutoSave.
    ASSERT_TRUE(afterFirst);
    // The scope turns AutoSave off while the function runs, then turns it back on and writes both
    // changes.
    store.SetMultiKeysScope([&] {
        store.Set("b", 2);
        store.Set("c", 3);
        EXPECT_EQ(platform::files::ReadWholeFile(path), afterFirst) << "nothing written inside the scope";
        EXPECT_FALSE(store.AutoSave);
    });
    EXPECT_TRUE(store.AutoSave);
    EXPECT_NE(platform::files::ReadWholeFile(path), afterFirst);
    // A store of its own bypasses the repository's cached object, so c can only come from the
    // file.
    KeyValueStore fresh("Grouped", ObjectStorage::Default());
    fresh.Load();
    EXPECT_EQ(fresh.GetInt("c"), 3);
}

TEST_F(KeyValueStoreTest, RepositoryAnswersOneObjectPerNameAndReadsItsFileOnce) {
    {
        KeyValueStore seed("Shared", ObjectStorage::Default());
        seed.Set("v", "from disk");
        ASSERT_TRUE(seed.Save());
    }
    // A repository made here starts with an empty cache, so its first Get() has to read the seeded
    // file.
    KeyValueStoreRepository repo(ObjectStorage::Default());
    KeyValueStore& first = repo.Get("Shared");
    EXPECT_EQ(first.GetString("v"), "from disk");
    {
        // Someone changes the file behind the cache: a second Get must not read it again.
        KeyValueStore other("Shared", ObjectStorage::Default());
        other.Set("v", "changed on disk");
        other.Save();
    }
    KeyValueStore& second = repo.Get("Shared");
    // The reference from the first Get() is still good after the second, and both callers see each
    // other's changes.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.GetString("v"), "from disk");
    EXPECT_NE(&repo.Get("Other"), &first);
}

TEST_F(KeyValueStoreTest, RemoveAllForgetsEveryKeyAndDeletesTheFile) {
    KeyValueStore& store = KeyValueStore::Repo().Get("Wipe");
    store.Set("a", 1);
    // Makes sure there is a file to delete, since its absence at the end would otherwise prove
    // nothing.
    ASSERT_TRUE(platform::files::Exists(ObjectStorage::Default().PathOf("Wipe")));
    engine::LogCapture log;
    store.RemoveAll();
    EXPECT_TRUE(log.Contains("Remove all keys of KVS:Wipe"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(platform::files::Exists(ObjectStorage::Default().PathOf("Wipe")));
}

TEST_F(KeyValueStoreTest, LoadingOverUnsavedChangesWarns) {
    KeyValueStore store("Dirty", ObjectStorage::Default());
    // This store is not saved after the change, so it is still dirty when Load() is called.
    store.Set("a", 1);
    engine::LogCapture log;
    store.Load();
    EXPECT_TRUE(log.Contains("KVS:Dirty is marked dirty", engine::LogType::Warning));
}
