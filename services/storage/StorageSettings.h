#pragma once
// The secrets of the encrypted stores. They are settings shipped with the game (StorageSettings in the
// settings folder) and can be overridden from the environment; they must never change once players have
// data, or what was stored can no longer be read.
//
//   ZANDOR_PREFS_PASSWORD, ZANDOR_PREFS_SALT   the encrypted preferences
//   ZANDOR_STORAGE_PASSWORD                    the object storage (its salt is the storage's folder name)

#include <string>

#include "services/storage/SettingsObject.h"

namespace HyperCasual::Storage {

enum class StorageLogLevel { Vorbose = 0, Info = 1 };

class StorageSettings : public SettingsObject<StorageSettings> {
  public:
    static constexpr const char* kSettingsName = "StorageSettings";

    std::string preferencesPassword;
    std::string preferencesSalt;
    std::string objectStoragePassword;
    StorageLogLevel logLevel = StorageLogLevel::Info;

    void Init() override;
    bool IsInitialized() const override { return initialized_; }
    // False (and an error logged once) when a secret is missing: the encrypted stores then refuse to
    // read or write rather than use a key nobody chose.
    bool HasPreferencesSecrets() const { return !preferencesPassword.empty() && !preferencesSalt.empty(); }
    bool HasObjectStorageSecret() const { return !objectStoragePassword.empty(); }

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    bool initialized_ = false;
};

}  // namespace HyperCasual::Storage
