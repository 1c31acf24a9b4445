/*
 * Hands out one shared store object per name, created and loaded on the first request.
 */
#include "services/storage/KeyValueStoreRepository.h"

#include "services/storage/ObjectStorage.h"

namespace HyperCasual::Storage {

KeyValueStoreRepository::KeyValueStoreRepository(ObjectStorage& objectStorage)
    : objectStorage_(objectStorage) {}

KeyValueStore& KeyValueStoreRepository::Get(const std::string& key) {
    if (auto it = keyValueStores_.find(key); it != keyValueStores_.end()) return *it->second;
    auto store = std::make_unique<KeyValueStore>(key, objectStorage_);
    store->Load();
    store->AutoSave = true;
    // Moving the unique_ptr leaves the store itself in place, so the reference holds until Clear
    // or the repository's end.
    KeyValueStore& ref = *store;
    keyValueStores_.emplace(key, std::move(store));
    return ref;
}

}  // namespace HyperCasual::Storage
