#pragma once
// A small document of text values by key, kept in one object-storage file as the JSON
// {"keys": [...], "values": [...]} in the order the keys were first set. Numbers and bools are stored as
// their text, records as their JSON. With AutoSave every change writes the file at once; group several
// changes with SetMultiKeysScope to write it once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace HyperCasual::Storage {

class ObjectStorage;
class KeyValueStoreRepository;

class KeyValueStore {
  public:
    KeyValueStore(std::string key, ObjectStorage& storage);

    // The shared repository over ObjectStorage::Default(), made on first use.
    static KeyValueStoreRepository& Repo();

    bool AutoSave = false;

    // The default when the key is missing or its text does not parse.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    int64_t GetLong(const std::string& key, int64_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    double GetDouble(const std::string& key, double defaultValue = 0.0) const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A record parsed from the key's JSON text; nothing when missing or not a record of this type.
    template <class T>
    std::optional<T> GetObject(const std::string& key) const {
        const std::string* text = Find(key);
        if (!text) return std::nullopt;
        T value{};
        if (!FromJson(std::string_view(*text), value)) return std::nullopt;
        return value;
    }

    void Set(const std::string& key, int value);
    void Set(const std::string& key, int64_t value);
    void Set(const std::string& key, float value);
    void Set(const std::string& key, double value);
    void Set(const std::string& key, bool value);
    void Set(const std::string& key, const char* value);
    void Set(const std::string& key, std::string value);
    template <class T>
    void SetObject(const std::string& key, const T& value) {
        Set(key, ToJson(value));
    }

    bool HasKey(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // Answers whether the key was there.
    bool Remove(const std::string& key);
    // Forgets every key and deletes the file.
    void RemoveAll();

    // Writes the file when something changed; false when the write failed (the store stays dirty).
    bool Save();
    // Reads the file (a missing one leaves the values as they are); answers whether it was read.
    bool Load();
    void SetMultiKeysScope(const std::function<void()>& scope);

    const std::string& name() const { return key_; }
    bool isDirty() const { return isDirty_; }

    friend std::string ToJson(const KeyValueStore& store);
    friend bool FromJson(std::string_view json, KeyValueStore& store);

  private:
    const std::string* Find(const std::string& key) const;
    void Put(const std::string& key, std::string text);

    std::string key_;
    ObjectStorage& storage_;
    // The working form, in first-set order, with an index for lookups.
    std::vector<std::pair<std::string, std::string>> keyValues_;
    std::unordered_map<std::string, size_t> index_;
    bool isDirty_ = false;
};

}  // namespace HyperCasual::Storage
