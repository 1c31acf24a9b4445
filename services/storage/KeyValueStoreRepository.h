#pragma once
// One key/value store object per name: the first Get loads it from its file, later ones answer the same
// object without reading again.

#include <memory>
#include <string>
#include <unordered_map>

#include "services/storage/KeyValueStore.h"

namespace HyperCasual::Storage {

class ObjectStorage;

class IKeyValueStoreRepository {
  public:
    virtual ~IKeyValueStoreRepository() = default;
    virtual KeyValueStore& Get(const std::string& key) = 0;
};

class KeyValueStoreRepository : public IKeyValueStoreRepository {
  public:
    explicit KeyValueStoreRepository(ObjectStorage& objectStorage);
    // Stores made here save on every change.
    KeyValueStore& Get(const std::string& key) override;
    // Forgets the cached stores, so the next Get reads the files again (tests, a data wipe).
    void Clear() { keyValueStores_.clear(); }
    ObjectStorage& objectStorage() { return objectStorage_; }

  private:
    ObjectStorage& objectStorage_;
    std::unordered_map<std::string, std::unique_ptr<KeyValueStore>> keyValueStores_;
};

}  // namespace HyperCasual::Storage
