#pragma once
// The persistent data folder: preferences, object storage, the backend database and logs live here.
// One process at a time owns a folder; a second one is told so and leaves it alone.

#include <memory>
#include <string>
#include <string_view>

namespace platform::files {

// The folder given on the command line (--data-dir), else $XDG_DATA_HOME/zandor, else
// $HOME/.local/share/zandor. An empty option means "not given".
std::string ResolveDataFolder(std::string_view dataDirOption);

// An exclusive lock on a data folder (flock on a lock file inside it), held for the object's lifetime.
class DataFolderLock {
  public:
    // Creates the folder when missing. Null when another process (or another lock in this one) holds the
    // folder, or it cannot be created; `error` then says which, in words a player can act on.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& folder() const { return folder_; }

    static constexpr const char* kLockFileName = ".lock";

  private:
    DataFolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    std::string folder_;
    int fd_;
};

}  // namespace platform::files
