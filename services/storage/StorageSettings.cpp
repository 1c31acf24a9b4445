/*
 * Fills the secrets of the encrypted stores from settings JSON, then lets environment variables
 * replace them. Both steps write the same fields, so the environment wins only when Init runs
 * after LoadSettings. The header's two Has checks then read those fields.
 */
#include "services/storage/StorageSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"

namespace HyperCasual::Storage {

void StorageSettings::LoadSettings(const std::string& jsonText) {
    const nlohmann::json doc = platform::json::ParseBounded(jsonText);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings StorageSettings is not a JSON object");
        return;
    }
    auto text = [&](const char* name, std::string& field) {
        // A missing or non-string entry leaves the field as it was.
        if (auto it = doc.find(name); it != doc.end() && it->is_string()) field = it->get<std::string>();
    };
    text("preferencesPassword", preferencesPassword);
    text("preferencesSalt", preferencesSalt);
    text("objectStoragePassword", objectStoragePassword);
    // 0 selects Vorbose and any other integer Info; without an integer the level is unchanged.
    if (auto it = doc.find("logLevel"); it != doc.end() && it->is_number_integer())
        logLevel = it->get<int>() == 0 ? StorageLogLevel::Vorbose : StorageLogLevel::Info;
}

void StorageSettings::Init() {
    if (initialized_) return;
    initialized_ = true;
    auto env = [](const char* name, std::string& field) {
        // A variable set to empty text counts as unset, so it cannot blank a shipped secret.
        if (const char* v = std::getenv(name); v && v[0]) field = v;
    };
    env("ZANDOR_PREFS_PASSWORD", preferencesPassword);
    env("ZANDOR_PREFS_SALT", preferencesSalt);
    env("ZANDOR_STORAGE_PASSWORD", objectStoragePassword);
    if (!HasPreferencesSecrets())
        engine::Debug::LogError(
            "no preferences password or salt in StorageSettings: encrypted preferences are off");
    if (!HasObjectStorageSecret())
        engine::Debug::LogError(
            "no object storage password in StorageSettings: encrypted object storage is off");
}

}  // namespace HyperCasual::Storage
