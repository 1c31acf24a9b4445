#include "services/storage/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/storage/ObjectStorage.h"

namespace HyperCasual::Storage {
namespace {

// Surrounding white space and a leading plus are dropped, then from_chars must use up the rest: "
// 12\n" gives 12, while "12px", an empty text or a number out of range for T gives nothing.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Floating types get the shortest digits that read back as the same value, so a finite number
// survives Set and the matching Get unchanged. The buffer has room for the longest int64_t and
// double texts.
template <class T>
std::string NumberText(T value) {
    char buffer[40];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Sizes are compared first because std::equal reads as many characters of b as a has. The casts
// keep tolower defined for bytes above 127.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

KeyValueStore::KeyValueStore(std::string key, ObjectStorage& storage)
    : key_(std::move(key)), storage_(storage) {}

KeyValueStoreRepository& KeyValueStore::Repo() {
    static KeyValueStoreRepository repo(ObjectStorage::Default());
    return repo;
}

// The pointer leads into keyValues_, so a later Put, Remove or reload can invalidate it; use it at
// once, as the getters do.
const std::string* KeyValueStore::Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &keyValues_[it->second].second;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    const std::string* t = Find(key);
    // Values carry no type, only text: a stored "3.7" does not parse as an int and gives the
    // default.
    return t ? ParseNumber<int>(*t).value_or(defaultValue) : defaultValue;
}
int64_t KeyValueStore::GetLong(const std::string& key, int64_t defaultValue) const {
    const std::string* t = Find(key);
    return t ? ParseNumber<int64_t>(*t).value_or(defaultValue) : defaultValue;
}
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const std::string* t = Find(key);
    return t ? ParseNumber<float>(*t).value_or(defaultValue) : defaultValue;
}
double KeyValueStore::GetDouble(const std::string& key, double defaultValue) const {
    const std::string* t = Find(key);
    return t ? ParseNumber<double>(*t).value_or(defaultValue) : defaultValue;
}
bool KeyValueStore::GetBool(const std::string& key, bool defaultValue) const {
    const std::string* t = Find(key);
    if (!t) return defaultValue;
    // Set writes "True" and "False"; ignoring case admits "true" as well. Other texts, "1" among
    // them, give the default.
    if (EqualsIgnoringCase(*t, "true")) return true;
    if (EqualsIgnoringCase(*t, "false")) return false;
    return defaultValue;
}
std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* t = Find(key);
    return t ? *t : defaultValue;
}

// The common end of all setters. Replacing a value keeps the key's place in the order.
void KeyValueStore::Put(const std::string& key, std::string text) {
    if (auto it = index_.find(key); it != index_.end()) {
        keyValues_[it->second].second = std::move(text);
    } else {
        // The size before the append is the new entry's position, so the index has to be filled
        // first: with two keys stored, the third gets 2.
        index_.emplace(key, keyValues_.size());
        keyValues_.emplace_back(key, std::move(text));
    }
    // Raised even when the new text equals the old one, so under AutoSave each Set tries a write.
    isDirty_ = true;
    if (AutoSave) Save();
}

void KeyValueStore::Set(const std::string& key, int value) {
    Put(key, NumberText(value));
}
void KeyValueStore::Set(const std::string& key, int64_t value) {
    Put(key, NumberText(value));
}
void KeyValueStore::Set(const std::string& key, float value) {
    Put(key, NumberText(value));
}
void KeyValueStore::Set(const std::string& key, double value) {
    Put(key, NumberText(value));
}
void KeyValueStore::Set(const std::string& key, bool value) {
    Put(key, value ? "True" : "False");
}
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and beats building a std::string. Null is stored as an empty text.
void KeyValueStore::Set(const std::string& key, const char* value) {
    Put(key, value ? value : "");
}
void KeyValueStore::Set(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return index_.count(key) != 0;
}

// The names are copies, so the caller may change the store while walking through them.
std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(keyValues_.size());
    for (const auto& kv : keyValues_) out.push_back(kv.first);
    return out;
}

bool KeyValueStore::Remove(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    keyValues_.erase(keyValues_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing moves the later entries down by one, so the index is rebuilt: removing position 1 of
    // 4 turns positions 2 and 3 into 1 and 2.
    index_.clear();
    for (size_t i = 0; i < keyValues_.size(); ++i) index_.emplace(keyValues_[i].first, i);
    isDirty_ = true;
    if (AutoSave) Save();
    return true;
}

void KeyValueStore::RemoveAll() {
    engine::Debug::Log("Remove all keys of KVS:" + key_);
    keyValues_.clear();
    index_.clear();
    // Lowered so that a later Save does not write an empty document back in place of the deleted
    // file.
    isDirty_ = false;
    storage_.Remove(key_);
}

// True also covers the case where nothing needed writing. The flag drops only after a successful
// write, so the next Save tries a failed one again.
bool KeyValueStore::Save() {
    if (!isDirty_) return true;
    if (!storage_.Save(key_, *this)) return false;
    isDirty_ = false;
    return true;
}

bool KeyValueStore::Load() {
    // Unsaved changes do not stop the read; they only draw this warning.
    if (isDirty_) engine::Debug::LogWarning("KVS:" + key_ + " is marked dirty");
    const bool read = storage_.Overwrite(key_, *this);
    isDirty_ = false;
    return read;
}

// With AutoSave off, changes made in the scope gather under the dirty flag and one Save writes
// them, even if AutoSave was off before. Restoring the earlier value, not true, keeps it off for
// the rest of an outer scope, though an inner scope still saves at its own end.
void KeyValueStore::SetMultiKeysScope(const std::function<void()>& scope) {
    const bool wasAutoSave = AutoSave;
    AutoSave = false;
    if (scope) scope();
    AutoSave = wasAutoSave;
    if (isDirty_) Save();
}

// values[i] belongs to keys[i]. Two arrays preserve the order, where a default nlohmann object
// would sort by key.
std::string ToJson(const KeyValueStore& store) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [k, v] : store.keyValues_) {
        keys.push_back(k);
        values.push_back(v);
    }
    // Invalid UTF-8 in a value must not make the whole store unsavable.
    return nlohmann::json{{"keys", keys}, {"values", values}}.dump(-1, ' ', false,
                                                                   nlohmann::json::error_handler_t::replace);
}

bool FromJson(std::string_view json, KeyValueStore& store) {
    const nlohmann::json doc = platform::json::ParseBounded(json);
    if (!doc.is_object()) return false;
    auto keys = doc.find("keys");
    auto values = doc.find("values");
    if (keys == doc.end() || values == doc.end() || !keys->is_array() || !values->is_array() ||
        keys->size() != values->size())
        return false;
    for (size_t i = 0; i < keys->size(); ++i)
        if (!(*keys)[i].is_string() || !(*values)[i].is_string()) return false;
    store.keyValues_.clear();
    store.index_.clear();
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string k = (*keys)[i].get<std::string>();
        std::string v = (*values)[i].get<std::string>();
        if (auto it = store.index_.find(k); it != store.index_.end()) {
            store.keyValues_[it->second].second = std::move(v);
        } else {
            store.index_.emplace(k, store.keyValues_.size());
            store.keyValues_.emplace_back(k, std::move(v));
        }
    }
    return true;
}

}  // namespace HyperCasual::Storage
