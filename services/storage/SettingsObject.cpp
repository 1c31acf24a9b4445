/*
 * Finds the settings folder and reads a named JSON document from it into a settings object. The
 * folder is looked up again on each read, so redirecting it affects later loads, while objects
 * already loaded keep their values.
 */
#include "services/storage/SettingsObject.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"

#ifndef ZANDOR_DEFAULT_SETTINGS_DIR
// A relative path, so it depends on the working directory unless the build defines another.
#define ZANDOR_DEFAULT_SETTINGS_DIR "data/settings"
#endif

namespace HyperCasual {
namespace {
std::string& Override() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string SettingsObjectBase::Directory() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ZANDOR_SETTINGS_DIR"); env && env[0]) return env;
    return ZANDOR_DEFAULT_SETTINGS_DIR;
}

void SettingsObjectBase::SetDirectory(std::string folder) {
    Override() = std::move(folder);
}

std::optional<std::string> SettingsObjectBase::ReadSettingsText(const std::string& name) {
    const std::string path = (std::filesystem::path(Directory()) / (name + ".json")).string();
    std::string error;
    auto text = platform::files::ReadWholeFile(path, &error);
    if (!text && !error.empty()) engine::Debug::LogError("settings " + name + ": " + error);
    return text;
}

void SettingsObjectBase::LoadInto(SettingsObjectBase& object, const std::string& name) {
    if (auto text = ReadSettingsText(name)) {
        object.LoadSettings(*text);
    } else {
        engine::Debug::Log("settings " + name + " not found in " + Directory() + "; using its defaults");
    }
}

}  // namespace HyperCasual
