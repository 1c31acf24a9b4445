#pragma once
// JSON documents as files in a folder of the persistent data folder: <base>/<dir>/<key>, enciphered by
// default (Enc with the object storage password and the folder name as salt). Each save replaces the
// whole file through a temporary file and a rename. A file that does not decipher or parse is treated as
// missing and moved aside, so it is kept and the next save cannot overwrite it silently.
//
// Records provide, found by argument-dependent lookup:
//   std::string ToJson(const T&);  bool FromJson(std::string_view json, T&);  // fills only present members

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace HyperCasual::Storage {

class Enc;

class ObjectStorage {
  public:
    // `dataPath` answers the base folder; by default the engine's persistent data folder.
    explicit ObjectStorage(std::string dir, std::function<std::string()> dataPath = {});
    ~ObjectStorage();
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    // The storage in the folder "ObjectStorage" of the persistent data folder.
    static ObjectStorage& Default();

    bool EncryptData = true;

    // False (with an error logged) when the key is not a safe file name, the storage has no secret, or
    // the write failed; the previous file is then left as it was.
    template <class T>
    bool Save(const std::string& key, const T& obj) {
        return SaveText(key, ToJson(obj));
    }
    // Fills `obj` from the key's file. False when the file is missing or unreadable (then kept aside);
    // `obj` is unchanged then.
    template <class T>
    bool Overwrite(const std::string& key, T& obj) {
        std::optional<std::string> text = LoadText(key);
        if (!text) return false;
        if (!FromJson(std::string_view(*text), obj)) {
            SetAside(key, "its content is not the expected document");
            return false;
        }
        return true;
    }
    bool Remove(const std::string& key);
    void RemoveAll();

    bool SaveText(const std::string& key, std::string_view json);
    // The deciphered text of the key's file; nothing when missing, and nothing (file kept aside) when it
    // does not decipher.
    std::optional<std::string> LoadText(const std::string& key);
    // Moves the key's file out of the way, keeping it, and logs why.
    void SetAside(const std::string& key, const std::string& reason);

    // base / dir; empty when the base folder is unknown.
    std::string Directory() const;
    std::string PathOf(const std::string& key) const;
    const std::string& dir() const { return dir_; }

  private:
    bool InitDir();
    const Enc* Cipher();
    bool CheckKey(const std::string& key) const;

    std::string dir_;
    std::function<std::string()> dataPath_;
    std::unique_ptr<Enc> enc_;
    std::string initializedDirectory_;  // the folder made on first use; redone when the base changes
};

}  // namespace HyperCasual::Storage
