/*
 * Passes each preference call to one process-wide store, held in a function-local static and
 * reached through store(). When there is none, store() makes a memory store, so getters and
 * setters work before Open and after Close. Open swaps in a store read from the data folder.
 * Getters return the caller's default when the store has no value of the asked type.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <memory>

#include "platform/prefs/PrefsStore.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<platform::prefs::PrefsStore> store;
    bool persistent = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

bool PlayerPrefs::Open(const std::string& dataFolder, std::string* error) {
    auto opened = platform::prefs::PrefsStore::Open(dataFolder, error);
    if (!opened) return false;
    // Reached only once the new store is open, so a failed Open leaves the current store and its
    // values in place. Values set in a memory store are dropped here, not carried over.
    Close();
    state().store = std::move(opened);
    state().persistent = true;
    return true;
}

void PlayerPrefs::Close() {
    state().store.reset();
    state().persistent = false;
}

bool PlayerPrefs::IsOpen() {
    // The pointer cannot answer this, because store() fills it with a memory store too.
    return state().persistent;
}

platform::prefs::PrefsStore& PlayerPrefs::store() {
    if (!state().store) state().store = platform::prefs::PrefsStore::OpenInMemory();
    return *state().store;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    store().SetInt(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return store().GetInt(key).value_or(defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    store().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return store().GetFloat(key).value_or(defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return store().GetString(key).value_or(defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return store().Save();
}
std::string PlayerPrefs::KeepAside(const std::string& key, const std::string& label) {
    return store().KeepAside(key, label);
}

}  // namespace engine
