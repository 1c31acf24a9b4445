#pragma once
// A small disk of its own (tmpfs), seen by this process only, that really fills up: writes fail with
// "no space left" as on a full phone. Mounting needs root (or the right to mount in a new mount
// namespace); where that is refused, ok() is false and a test uses FileSizeLimit instead.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/platform/files/TempFolder.h"

namespace testing_support {

class SmallDisk {
  public:
    explicit SmallDisk(size_t bytes) {
        // A mount namespace of our own, so nothing outside this test process ever sees the disk.
        if (::unshare(CLONE_NEWNS) != 0) return;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        const std::string options = "size=" + std::to_string(bytes);
        ok_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (ok_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return ok_; }
    const std::string& path() const { return folder_.path(); }

    // Takes all the space but about `freeBytes` (the disk counts in pages of 4 KiB).
    void Fill(size_t freeBytes) {
        const std::string filler = folder_ / ".filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        static const char block[4096] = {};
        off_t size = 0;
        for (ssize_t n; (n = ::write(fd, block, sizeof block)) > 0;) size += n;
        if (freeBytes > 0)
            (void)!::ftruncate(fd, size > static_cast<off_t>(freeBytes) ? size - freeBytes : 0);
        ::close(fd);
    }
    // Gives the space back.
    void Free() { ::unlink((folder_ / ".filler").c_str()); }

  private:
    TempFolder folder_;
    bool ok_ = false;
};

}  // namespace testing_support
