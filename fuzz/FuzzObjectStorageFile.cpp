// An object-storage file as found on disk, read into a key/value store: plain, enciphered garbage, or
// enciphered JSON (so the document reader is reached through the real cipher). A file that cannot be read
// is kept aside; one that is read gives a store whose keys and values can all be asked for and saved back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "services/storage/Enc.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/ObjectStorage.h"
#include "services/storage/StorageSettings.h"

using namespace HyperCasual::Storage;

namespace {
const std::string& Folder() {
    static const std::string folder = [] {
        // Every input is written with a flush to disk; in memory that costs nothing.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zandor-fuzz-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    // Settings come from the source tree (the storage password), unless the environment says otherwise.
    // The folder is made before the clean-up is registered, so it is still there when that runs.
    Folder();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

    ObjectStorage storage("Fuzz", [] { return Folder(); });
    storage.EncryptData = mode != 0;
    std::error_code ec;
    std::filesystem::remove_all(Folder() + "/Fuzz", ec);
    std::filesystem::create_directories(Folder() + "/Fuzz", ec);
    std::string file(body);
    if (mode == 2) {
        if (!StorageSettings::Instance().HasObjectStorageSecret()) std::abort();
        file = Enc(StorageSettings::Instance().objectStoragePassword, "Fuzz").EncryptString(body);
    }
    if (!platform::files::WriteWholeFile(storage.PathOf("doc"), file)) std::abort();

    KeyValueStore store("doc", storage);
    store.AutoSave = false;
    const bool read = store.Load();
    if (!read && platform::files::Exists(storage.PathOf("doc")))
        std::abort();  // an unreadable file is moved aside, never left to be overwritten
    for (const std::string& key : store.Keys()) {
        (void)store.GetString(key);
        (void)store.GetInt(key, 0);
        (void)store.GetFloat(key, 0);
        (void)store.GetBool(key, false);
    }
    if (read) {
        store.Set("fuzz", std::string("saved back"));
        if (!store.Save()) std::abort();
        KeyValueStore again("doc", storage);
        if (!again.Load() || again.GetString("fuzz") != "saved back") std::abort();
    }
    return 0;
}
