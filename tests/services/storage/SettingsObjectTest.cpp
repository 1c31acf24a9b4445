/*
 * Checks settings singletons that are built on first access: Instance() reads a JSON file from the
 * settings folder, passes its text to LoadSettings and runs Init. A small settings class covers
 * loading and defaults, and StorageSettings covers values taken from the environment. The instance
 * is shared by the whole process, so a change of folder, file or environment shows only after
 * ResetInstance() and a new Instance() call.
 */
#include "services/storage/SettingsObject.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "services/storage/StorageSettings.h"
#include "tests/platform/files/TempFolder.h"

namespace {

class TuningSettings : public HyperCasual::SettingsObject<TuningSettings> {
  public:
    // The settings file is looked for under this name with ".json" added.
    static constexpr const char* kSettingsName = "TuningSettings";
    int speed = 10;
    std::string label = "default";
    int inits = 0;
    // The guard makes further calls harmless. inits counts only calls that get past it, so it
    // stays at 1 when the test calls Init() again.
    void Init() override {
        if (initialized) return;
        initialized = true;
        ++inits;
    }
    bool IsInitialized() const override { return initialized; }

  protected:
    // Returns before touching a field when the text is not a JSON object, so the defaults stay
    // whole. A value of the wrong type is skipped without a message: a speed of 25.5 is not an
    // integer and leaves 10 in place.
    void LoadSettings(const std::string& text) override {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) {
            engine::Debug::LogError("TuningSettings is not JSON");
            return;
        }
        if (j.contains("speed") && j["speed"].is_number_integer()) speed = j["speed"];
        if (j.contains("label") && j["label"].is_string()) label = j["label"];
    }

  private:
    bool initialized = false;
};

// The folder member is built before the constructor body and destroyed after the destructor body,
// so the path handed to SetDirectory exists for as long as it is set. Resetting at both ends keeps
// an instance from passing between tests.
struct SettingsFolder {
    testing_support::TempFolder dir;
    SettingsFolder() {
        HyperCasual::SettingsObjectBase::SetDirectory(dir.path());
        TuningSettings::ResetInstance();
    }
    ~SettingsFolder() {
        HyperCasual::SettingsObjectBase::SetDirectory("");
        TuningSettings::ResetInstance();
    }
};

}  // namespace

TEST(SettingsObject, LoadedFromTheSettingsFolderOnFirstAccessAndInitialisedOnce) {
    SettingsFolder folder;
    ASSERT_TRUE(platform::files::WriteWholeFile(folder.dir / "TuningSettings.json", R"({"speed": 25})"));
    TuningSettings& s = TuningSettings::Instance();
    EXPECT_EQ(s.speed, 25);
    EXPECT_EQ(s.label, "default") << "fields the file does not name keep their defaults";
    EXPECT_EQ(&TuningSettings::Instance(), &s);
    s.Init();
    EXPECT_EQ(s.inits, 1);
}

TEST(SettingsObject, MissingOrBrokenSettingsGiveTheDefaults) {
    SettingsFolder folder;
    engine::LogCapture log;
    EXPECT_EQ(TuningSettings::Instance().speed, 10);
    EXPECT_TRUE(TuningSettings::Instance().IsInitialized());
    EXPECT_TRUE(log.Contains("using its defaults"));
    // Without this, the second half would get the instance already built for the missing file and
    // never read the broken one.
    TuningSettings::ResetInstance();
    ASSERT_TRUE(platform::files::WriteWholeFile(folder.dir / "TuningSettings.json", "{ not json"));
    EXPECT_EQ(TuningSettings::Instance().speed, 10);
    EXPECT_TRUE(log.Contains("TuningSettings is not JSON", engine::LogType::Error));
}

TEST(StorageSettings, ShippedSecretsHaveTheirFixedShapesAndTheEnvironmentOverridesThem) {
    using HyperCasual::Storage::StorageSettings;
    StorageSettings::ResetInstance();
    // A copy, not a reference, because the instance is reset below and these values are still
    // compared afterwards.
    const StorageSettings shipped = StorageSettings::Instance();
    // Gives true for an empty string, so the lengths are checked separately. The cast matters
    // because the character class functions are undefined for negative char values.
    auto only = [](const std::string& s, auto allowed) {
        for (char c : s)
            if (!allowed(static_cast<unsigned char>(c))) return false;
        return true;
    };
    EXPECT_EQ(shipped.preferencesPassword.size(), 24u);
    EXPECT_EQ(shipped.preferencesSalt.size(), 24u);
    EXPECT_TRUE(only(shipped.preferencesPassword, ::isalnum));
    EXPECT_TRUE(only(shipped.preferencesSalt, ::isalnum));
    EXPECT_EQ(shipped.objectStoragePassword.size(), 20u);
    EXPECT_TRUE(only(shipped.objectStoragePassword, ::isgraph));

    // The variable is read when the instance is built, so each change to it is followed by a
    // reset. It belongs to the process and is removed again before the test ends.
    setenv("ZANDOR_PREFS_PASSWORD", "fromTheEnvironment", 1);
    StorageSettings::ResetInstance();
    EXPECT_EQ(StorageSettings::Instance().preferencesPassword, "fromTheEnvironment");
    EXPECT_EQ(StorageSettings::Instance().preferencesSalt, shipped.preferencesSalt);
    unsetenv("ZANDOR_PREFS_PASSWORD");
    StorageSettings::ResetInstance();
    EXPECT_EQ(StorageSettings::Instance().preferencesPassword, shipped.preferencesPassword);
}
