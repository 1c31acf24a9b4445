/*
 * Saves and loads text documents as one file per key, enciphering them while EncryptData is on.
 * SaveText, LoadText and Remove first check the key and prepare the folder, and only then build a
 * path and touch the disk. The folder is worked out afresh on each call, so a changed base path is
 * picked up by the next operation. The cipher is built when first needed and then kept for the
 * life of the object.
 */
#include "services/storage/ObjectStorage.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileKey.h"
#include "services/storage/Enc.h"
#include "services/storage/StorageSettings.h"

namespace HyperCasual::Storage {
namespace files = platform::files;

ObjectStorage::ObjectStorage(std::string dir, std::function<std::string()> dataPath)
    : dir_(std::move(dir)), dataPath_(std::move(dataPath)) {
    // Calling an empty std::function throws, so a default is installed here and Directory can call
    // dataPath_ unchecked.
    if (!dataPath_) dataPath_ = [] { return engine::Application::persistentDataPath(); };
}

ObjectStorage::~ObjectStorage() = default;

ObjectStorage& ObjectStorage::Default() {
    static ObjectStorage storage("ObjectStorage");
    return storage;
}

std::string ObjectStorage::Directory() const {
    const std::string base = dataPath_();
    if (base.empty()) return {};
    return (std::filesystem::path(base) / dir_).string();
}

std::string ObjectStorage::PathOf(const std::string& key) const {
    const std::string folder = Directory();
    // Passes on the empty answer of Directory instead of the bare key, which would point into the
    // working directory.
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / key).string();
}

bool ObjectStorage::CheckKey(const std::string& key) const {
    if (files::IsSafeFileKey(key)) return true;
    engine::Debug::LogError("object storage refuses the key \"" + key + "\": it must be a plain file name");
    return false;
}

bool ObjectStorage::InitDir() {
    const std::string folder = Directory();
    if (folder.empty()) {
        engine::Debug::LogError("object storage " + dir_ + " has no data folder to live in");
        return false;
    }
    if (folder == initializedDirectory_) return true;
    if (files::FileResult made = files::EnsureDirectory(folder); !made) {
        engine::Debug::LogError("object storage: " + made.error);
        return false;
    }
    files::RemoveStaleTemporaries(folder);
    // Recorded last, so a folder that could not be made is tried again on the next call.
    initializedDirectory_ = folder;
    return true;
}

// The password is read when the cipher is first built, so later settings changes do not reach an
// existing one. A null answer is not remembered, and the next call looks for a secret again.
const Enc* ObjectStorage::Cipher() {
    if (!enc_) {
        const auto& settings = StorageSettings::Instance();
        if (!settings.HasObjectStorageSecret()) return nullptr;
        enc_ = std::make_unique<Enc>(settings.objectStoragePassword, dir_);
    }
    return enc_.get();
}

bool ObjectStorage::SaveText(const std::string& key, std::string_view json) {
    if (!CheckKey(key) || !InitDir()) return false;
    std::string text;
    if (EncryptData) {
        const Enc* enc = Cipher();
        // This comes before the write, so a missing password neither stores plain text nor touches
        // the existing file.
        if (!enc) {
            engine::Debug::LogError("object storage cannot encipher " + key +
                                    ": no storage password configured");
            return false;
        }
        text = enc->EncryptString(json);
    } else {
        text.assign(json);
    }
    if (files::FileResult written = files::WriteWholeFile(PathOf(key), text); !written) {
        engine::Debug::LogError("object storage could not save " + key + ": " + written.error);
        return false;
    }
    return true;
}

std::optional<std::string> ObjectStorage::LoadText(const std::string& key) {
    if (!CheckKey(key) || !InitDir()) return std::nullopt;
    const std::string path = PathOf(key);
    std::string error;
    std::optional<std::string> text = files::ReadWholeFile(path, &error);
    if (!text) {
        // No text and an empty error mean the file is simply not there, which is normal before the
        // first save and is logged only at the Vorbose level.
        if (!error.empty()) {
            engine::Debug::LogError("object storage could not read " + key + ": " + error);
        } else if (StorageSettings::Instance().logLevel == StorageLogLevel::Vorbose) {
            engine::Debug::Log("Key:" + key + " not found");
        }
        return std::nullopt;
    }
    // The current flag decides how the file is read, so loading needs the same EncryptData value
    // as saving did. Plain text goes back exactly as read, without the trimming below.
    if (!EncryptData) return text;
    const Enc* enc = Cipher();
    if (!enc) {
        engine::Debug::LogError("object storage cannot decipher " + key + ": no storage password configured");
        return std::nullopt;
    }
    // Files are written without a byte-order mark or line ending, but tolerate an editor's newline.
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    std::optional<std::string> plain = enc->DecryptString(*text);
    if (!plain) {
        SetAside(key, "it does not decipher");
        return std::nullopt;
    }
    return plain;
}

void ObjectStorage::SetAside(const std::string& key, const std::string& reason) {
    const std::string path = PathOf(key);
    const std::string aside = files::MoveAside(path);
    if (aside.empty()) {
        engine::Debug::LogError("object storage file " + path + " cannot be read (" + reason +
                                ") and could not be moved aside");
    } else {
        engine::Debug::LogError("object storage file " + path + " cannot be read (" + reason +
                                "); kept it as " + aside + " and treated it as missing");
    }
}

bool ObjectStorage::Remove(const std::string& key) {
    if (!CheckKey(key) || !InitDir()) return false;
    return files::RemoveFile(PathOf(key));
}

void ObjectStorage::RemoveAll() {
    const std::string folder = Directory();
    if (folder.empty() || !files::Exists(folder)) return;
    engine::Debug::Log("Remove all object in " + folder);
    if (files::FileResult removed = files::RemoveTree(folder); !removed)
        engine::Debug::LogError(removed.error);
    // Without this, InitDir would see the same path, return early and leave the deleted folder
    // missing.
    initializedDirectory_.clear();
    InitDir();
}

}  // namespace HyperCasual::Storage
