/*
 * Picks the folder for persistent data and claims it for one process with a non-blocking flock on
 * a file inside it. ResolveDataFolder only computes a path; Acquire creates the folder, opens the
 * lock file and hands the descriptor to the object it returns, whose destructor unlocks and closes
 * it. The lock belongs to the open descriptor, not to the file's existence, so a lock file left by
 * a killed process blocks nobody.
 */
#include "platform/files/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files/AtomicFile.h"

namespace platform::files {

std::string ResolveDataFolder(std::string_view dataDirOption) {
    if (!dataDirOption.empty()) return std::string(dataDirOption);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "zandor").string();
    const char* home = std::getenv("HOME");
    if (home && home[0]) return (std::filesystem::path(home) / ".local" / "share" / "zandor").string();
    return (std::filesystem::current_path() / "zandor-data").string();
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string* error) {
    if (FileResult made = EnsureDirectory(folder); !made) {
        if (error) *error = made.error;
        return nullptr;
    }
    const std::string lockPath = (std::filesystem::path(folder) / kLockFileName).string();
    // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep
    // the folder locked after this process died.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno, and the message needs flock's reason.
        const int why = errno;
        ::close(fd);
        if (error) {
            *error = why == EWOULDBLOCK
                         ? "the data folder " + folder + " is in use by another running copy of the game; " +
                               "close it or choose another folder with --data-dir"
                         : "cannot lock the data folder " + folder + ": " + std::strerror(why);
        }
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, fd));
}

DataFolderLock::~DataFolderLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace platform::files
