// What the stores cost the game: an encrypted preference read (two AES operations and a map lookup), a
// committed preferences save, and an auto-saving key/value store change (one whole-file atomic write).

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/IOUtility.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "tests/platform/files/TempFolder.h"

namespace {

// Gives each benchmark its own directory for preferences and stores. The destructor body runs
// before the member dir is destroyed, so the stores are cleared and the preferences closed while
// the folder object still exists.
struct Folder {
    testing_support::TempFolder dir;
    Folder() {
        std::string error;
        engine::PlayerPrefs::Open(dir.path(), &error);
        engine::Application::SetPersistentDataPath(dir.path());
    }
    ~Folder() {
        HyperCasual::Storage::KeyValueStore::Repo().Clear();
        engine::PlayerPrefs::Close();
    }
};

void LoadEncryptedInt(benchmark::State& state) {
    Folder folder;
    // Saved before the loop so that the timed reads find an existing key.
    HyperCasual::IOUtility::PlayerPrefs::SaveEncryptedInt("CurrentLevel", 12);
    for (auto _ : state)
        benchmark::DoNotOptimize(HyperCasual::IOUtility::PlayerPrefs::LoadEncryptedInt("CurrentLevel"));
}
BENCHMARK(LoadEncryptedInt);

void SaveEncryptedInt(benchmark::State& state) {
    Folder folder;
    int i = 0;
    // The counter makes each saved value differ from the one before.
    for (auto _ : state) HyperCasual::IOUtility::PlayerPrefs::SaveEncryptedInt("CurrentScore", ++i);
}
BENCHMARK(SaveEncryptedInt)->Unit(benchmark::kMicrosecond);

void KeyValueStoreAutoSave(benchmark::State& state) {
    Folder folder;
    auto& store = HyperCasual::Storage::KeyValueStore::Repo().Get("Normal.Normal.Til0");
    // Fills the store with 100 keys first, so the timed change is measured on a store of that
    // size. The key "42" below is among them, so the store doesn't grow during the loop.
    for (int stage = 0; stage < 100; ++stage)
        store.SetMultiKeysScope([&] { store.Set(std::to_string(stage), "{}"); });
    int i = 0;
    for (auto _ : state) store.Set("42", ++i);
}
BENCHMARK(KeyValueStoreAutoSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
