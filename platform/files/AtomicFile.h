#pragma once
// Whole-file reads and writes for stored data. A write goes to a temporary file beside the target, is
// flushed to disk and renamed over it, so a crash or a full disk leaves either the old or the new content.

#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

struct FileResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

bool Exists(const std::string& path);
// Creates the folder and its missing parents, each readable by its owner only (0700).
FileResult EnsureDirectory(const std::string& path);
// Takes group and other permissions off a file of ours that another program (SQLite, an older version of
// the game) created with them. Written files are private (0600) already.
void MakePrivate(const std::string& path);
// Missing or unreadable: nothing, and `error` says why (missing files leave it empty).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
// Replaces the file's content; on failure the previous content is left as it was.
FileResult WriteWholeFile(const std::string& path, std::string_view bytes);
// Renames an unreadable file out of the way, next to where it was, so it is kept for inspection and the
// next write cannot overwrite it. Answers the new path, or empty when the rename failed.
std::string MoveAside(const std::string& path);
// Whether `name` (a file name, no folder) has the form of our temporary files, which
// RemoveStaleTemporaries deletes.
bool IsTemporaryFileName(std::string_view name);
// Deletes temporary files that a killed writer left in the folder.
void RemoveStaleTemporaries(const std::string& folder);
// Deletes a folder and everything in it; a missing folder is no error.
FileResult RemoveTree(const std::string& path);
bool RemoveFile(const std::string& path);

}  // namespace platform::files
