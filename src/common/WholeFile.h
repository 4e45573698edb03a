#pragma once
// Writing a file whole, so that a crash or a full disk never leaves half of
// it, and keeping a damaged file's bytes before it is written over.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/FileAccess.h"

namespace yomi {

// Writes the whole file through a temporary file in the same folder, flushed to
// disk and renamed over the old one (the folder flushed too, or by the
// FolderSyncBatch open on this thread): a crash or a full disk leaves either
// the old file or the new one, never half of one. The new version keeps the
// old one's permission bits, owner and group where the process may (a
// read-only bit cleared, as clearReadOnly); a new file gets what any file
// made under the umask gets (0666 less the umask). A symbolic link stays a
// link: the file at the end of its chain is replaced, through a temporary
// beside it (a folder a link points into is never made); outside the program
// folder, where only the kernel follows links (FilePlace.h), a name that is a
// link is not written whole. A file that exists
// but cannot be read, or is larger than any file written whole
// (kWholeFileMaxBytes), is not written over; one that already holds exactly
// these bytes is left as it is (flushed if they were not yet on the disk).
// Returns "" on success, else a message naming the file and the cause.
[[nodiscard]] std::string writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Keeps a copy of a file's bytes (a damaged file, before the program writes
// over it) as backup: written whole, then read back. The copy takes the
// access of the original as it was read (FileRead::access: its permission
// bits, owner, group and ACL), so it is never more open than the file it
// copies. A copy already there with these bytes takes that access in place
// when it has no other name; one that is a hard link of another file, or
// that cannot be given it, is written afresh (the other name's file stays as
// it was). kept:
// the backup holds exactly the bytes; writeError: the message of a failed
// write, else "".
struct [[nodiscard]] Backup {
  bool kept = false;
  std::string writeError;
};
Backup keepBackup(const std::filesystem::path& backup, std::string_view bytes, const FileAccess& original);

// For a damaged file whose bytes could not be kept elsewhere (kept = true):
// writeWholeFile does not write over it, as over a file it cannot read, until
// a later load kept its bytes after all (kept = false).
void setKeptUnwritten(const std::filesystem::path& path, bool kept);

}  // namespace yomi
