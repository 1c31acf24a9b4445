/*
 * Reads and replaces whole files so that a reader finds either the old content or the new, and
 * handles the folders, leftovers and damaged files around that. A write goes to a temporary file
 * beside the target, is flushed, and is then renamed over it; the folder is synced last. Failures
 * come back as results or empty values with the system's reason where there is room for one.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace platform::files {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempMarker = ".tmp-";

// Reads errno, so it has to be called before anything else can change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string Folder(const std::string& path) {
    fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// A rename is only durable once the folder entry itself is on disk.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

FileResult EnsureDirectory(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return {false, "no folder given"};
    // Each missing folder is made the player's own (0700), as other per-user application data is.
    fs::path sofar;
    // Walks down from the top: "/a/b" is tried as "/", "/a" and "/a/b". EEXIST is accepted because
    // another process may make the folder between the check and mkdir; the check after the loop
    // catches a plain file of that name.
    for (const fs::path& part : fs::path(path)) {
        sofar /= part;
        if (fs::is_directory(sofar, ec)) continue;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST)
            return {false, ErrnoText("cannot create folder", sofar.string())};
    }
    if (!fs::is_directory(path, ec)) return {false, path + " is not a folder"};
    return {true, {}};
}

void MakePrivate(const std::string& path) {
    struct stat st {};
    // Drops the group and other bits and keeps the owner's: 0644 becomes 0600. Folders are left
    // alone.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), st.st_mode & 0700);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    if (error) error->clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file gives no value and an empty `error`, which lets callers tell it from a
        // file that cannot be read. An empty file gives an empty string.
        if (error && errno != ENOENT) *error = ErrnoText("cannot open", path);
        return std::nullopt;
    }
    std::string out;
    char buffer[16384];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = ErrnoText("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

FileResult WriteWholeFile(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    const std::string folder = Folder(path);
    // The temporary sits in the target's own folder because rename cannot cross file systems. The
    // leading dot and the marker are what IsTemporaryFileName looks for.
    std::string temp =
        (fs::path(folder) / ("." + target.filename().string() + std::string(kTempMarker) + "XXXXXX"))
            .string();
    // mkstemp writes the chosen name over the X characters, so it needs a writable, terminated
    // buffer.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return {false, ErrnoText("cannot create a temporary file for", path)};
    temp.assign(name.data());
    auto fail = [&](const std::string& what) {
        // The message comes first, as close and unlink may change errno.
        FileResult r{false, ErrnoText(what, path)};
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return r;
    };
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // A write may take fewer bytes than offered; the loop goes on from there.
        written += static_cast<size_t>(n);
    }
    // mkstemp makes the file private (0600), which is what stored data should be: the player's own.
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        // After close the number may already belong to another thread's file, so `fail` must not
        // close it again.
        fd = -1;
        return fail("cannot close");
    }
    fd = -1;
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    SyncFolder(folder);
    return {true, {}};
}

std::string MoveAside(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path + ".corrupt-" + stamp;
    std::string aside = base;
    // Rename would silently replace an existing file, so a second move within the same second gets
    // "-2", the next "-3".
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) return {};
    SyncFolder(Folder(path));
    return aside;
}

bool IsTemporaryFileName(std::string_view name) {
    // Our temporaries: "." + target + ".tmp-" + six characters from mkstemp.
    const size_t marker = name.rfind(kTempMarker);
    // For ".advertising-id.tmp-Ab12Cd" the marker is at 15, and 15 + 5 + 6 is the full length, 26.
    // Searching from the end copes with a target that has the marker in its own name.
    return name.size() > 1 && name[0] == '.' && marker != std::string_view::npos &&
           name.size() == marker + kTempMarker.size() + 6;
}

// Looks at names, not ages, so it belongs before writing starts in the folder: the temporary of a
// write under way would go too.
void RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryFileName(name) && it->is_regular_file(ec)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

FileResult RemoveTree(const std::string& path) {
    std::error_code ec;
    // A path that does not exist counts as removed.
    fs::remove_all(path, ec);
    if (ec) return {false, "cannot remove " + path + ": " + ec.message()};
    return {true, {}};
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    // False means that nothing was removed, whether the file was missing or could not be deleted.
    return fs::remove(path, ec);
}

}  // namespace platform::files
