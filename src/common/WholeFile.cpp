#include "common/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/FileAccess.h"
#include "common/FileErrors.h"
#include "common/FilePlace.h"
#include "common/FileRead.h"
#include "common/FolderSync.h"
#include "common/TempFiles.h"

namespace yomi {

namespace fs = std::filesystem;

namespace {
// The files setKeptUnwritten named, by device and inode (whatever spelling of
// the path a writer uses).
std::mutex g_keptMutex;
std::vector<std::pair<dev_t, ino_t>> g_kept;

[[nodiscard]] bool isKeptUnwritten(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const std::lock_guard<std::mutex> lock(g_keptMutex);
  return std::find(g_kept.begin(), g_kept.end(), std::pair{st.st_dev, st.st_ino}) != g_kept.end();
}
}  // namespace

void setKeptUnwritten(const fs::path& path, bool kept) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  const std::lock_guard<std::mutex> lock(g_keptMutex);
  const auto it = std::find(g_kept.begin(), g_kept.end(), std::pair{st.st_dev, st.st_ino});
  if (kept && it == g_kept.end()) g_kept.emplace_back(st.st_dev, st.st_ino);
  if (!kept && it != g_kept.end()) g_kept.erase(it);
}

namespace {
// Whether the file open as fd already holds exactly these bytes, on the disk:
// then writing it again would only cost a temporary, its flushes and a
// rename. A read-only file never counts (its replacement clears the bit), nor
// does one that cannot be read through or flushed.
[[nodiscard]] bool holdsOnDisk(int fd, std::string_view bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return false;
  if (st.st_size < 0 || static_cast<uintmax_t>(st.st_size) != bytes.size()) return false;
  char buf[65536];
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::pread(fd, buf, std::min(sizeof buf, bytes.size() - at), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || std::memcmp(buf, bytes.data() + at, static_cast<size_t>(n)) != 0) return false;
    at += static_cast<size_t>(n);
  }
  // The same bytes may still wait in memory (a writer that did not flush):
  // success means they are on the disk, as after a write. A clean file costs
  // no disk request here.
  return ::fdatasync(fd) == 0;
}
}  // namespace

namespace {
// Whether the file open as fd has no name but the one it was opened by.
[[nodiscard]] bool hasOneName(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_nlink == 1;
}

// Whether the file open as fd is larger than any file the program writes
// whole: then it is not what a writer left, and it is never written over (nor
// read: readFile refuses it the same way).
[[nodiscard]] bool isTooLargeToReplace(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kWholeFileMaxBytes;
}

// writeWholeFile; `like`, when given, is the access the new version takes
// instead of the access of the file it replaces.
std::string writeWholeFileLike(const fs::path& path, std::string_view bytes, const FileAccess* like) {
  // A symbolic link (to a synced folder, say) stays as it is: the file it
  // names is replaced, through a temporary beside that file, and its folder
  // flushed; a link of someone else's in the program folder is not followed
  // (FilePlace.h). Messages name the file as the program knows it. The file
  // as it is stays open until it has been replaced: a file that exists but
  // cannot be read may hold records the program could not load, and it is
  // never written over. The old version is closed after the rename, off the
  // writer's wait (releaseReplaced).
  FilePlace place;
  int old = openToRead(path, &place);
  // The program's own folder is made when missing; one a link points into is
  // someone else's, and the link is reported as any file that cannot be
  // written.
  if (old == -1 && place.err == ENOENT && !place.linked && path.has_parent_path()) {
    if (const int err = makeFolder(path.parent_path()); err != 0) return fileFailure(path, err);
    old = openToRead(path, &place);
  }
  if (place.err != 0) return fileFailure(path, place.err);
  // Outside the program folder only the kernel follows a link, and a
  // temporary renamed over it would replace the link itself: such a name is
  // not written whole.
  if (place.systemFollows) {
    if (old >= 0) ::close(old);
    return fileFailure(path, ELOOP);
  }
  if (old == kNotAFile || (old < 0 && errno != ENOENT)) return unreadableKeptFailure(path);
  if (old >= 0 && isKeptUnwritten(old)) {
    ::close(old);
    return unbackedKeptFailure(path);
  }
  if (old >= 0 && isTooLargeToReplace(old)) {
    ::close(old);
    return tooLargeKeptFailure(path);
  }
  // A file that already holds these bytes stays as it is (a table that a run
  // did not change); a copy that is already there takes its original's
  // access all the same, in place only when that name is its only one (the
  // owner, mode and ACL of a hard-linked file are those of its other names
  // too), and is written afresh when it cannot.
  if (old >= 0 && holdsOnDisk(old, bytes) && (!like || (hasOneName(old) && takeAccessOf(old, *like)))) {
    ::close(old);
    return {};
  }
  // The new version keeps the old one's access (only a read-only bit is
  // cleared, as clearReadOnly: files copied from read-only media keep it); a
  // new file gets what the umask or the folder's default ACL gives.
  FileAccess oldAccess;
  if (!like && old >= 0 && S_ISREG(place.st.st_mode)) {
    oldAccess = accessOf(old);
    if (oldAccess.known) like = &oldAccess;
  }
  const int dir = place.dir.get();
  std::string tmp;
  int err = writeTemporary(dir, place.name, bytes, &tmp, like);
  if (err == 0 && ::renameat(dir, tmp.c_str(), dir, place.name.c_str()) != 0) {
    err = errno;
    if (old >= 0 && (err == EBUSY || err == EACCES || err == EPERM)) {
      // A file system that refuses to replace a file that is open (a network
      // share): once more without the old version held.
      ::close(old);
      old = -1;
      err = ::renameat(dir, tmp.c_str(), dir, place.name.c_str()) != 0 ? errno : 0;
    }
    if (err != 0) ::unlinkat(dir, tmp.c_str(), 0);
  }
  if (err != 0) {
    if (old >= 0) ::close(old);
    return fileFailure(path, err);
  }
  folderWritten(dir);
  if (old >= 0) releaseReplaced(old);
  return {};
}
}  // namespace

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
  return writeWholeFileLike(path, bytes, nullptr);
}

Backup keepBackup(const fs::path& backup, std::string_view bytes, const FileAccess& original) {
  // The copy is never more open than its original as it was read: it takes
  // that access, or the owner's alone when it is not known.
  FileAccess like = original;
  if (!like.known) {
    like = FileAccess{};
    like.known = true;
    like.mode = S_IRUSR | S_IWUSR;
    like.uid = ::geteuid();
    like.gid = ::getegid();
  }
  Backup b;
  b.writeError = writeWholeFileLike(backup, bytes, &like);
  b.kept = b.writeError.empty() && readFileIfExists(backup) == bytes;
  return b;
}

}  // namespace yomi
