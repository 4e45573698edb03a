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

#include "common/FileErrors.h"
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
// Links followed before a write gives up (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

// The file a write of path replaces: path itself, or for a symbolic link the
// file at the end of its chain (a relative target taken from its link's
// folder), so that the link stays a link and the file it names gets the
// bytes. *linked: path was a link. Empty with *err when the chain cannot be
// followed (a loop).
fs::path fileBehindLinks(const fs::path& path, bool* linked, int* err) {
  fs::path p = path;
  *linked = false;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) {
      *err = ec.value();
      return {};
    }
    p = target.is_absolute() ? target : (p.has_parent_path() ? p.parent_path() : fs::path(".")) / target;
    *linked = true;
  }
  *err = ELOOP;
  return {};
}

// Whether the file open as fd is larger than any file the program writes
// whole: then it is not what a writer left, and it is never written over (nor
// read: readFile refuses it the same way).
[[nodiscard]] bool isTooLargeToReplace(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > kWholeFileMaxBytes;
}
}  // namespace

namespace {
// writeWholeFile; `like`, when given, is the file whose mode the new version
// takes instead of the mode of the file it replaces.
std::string writeWholeFileLike(const fs::path& path, std::string_view bytes, const struct stat* like) {
  std::error_code ec;
  // A symbolic link (to a synced folder, say) stays as it is: the file it
  // names is replaced, through a temporary beside that file, and its folder
  // flushed. Messages name the file as the program knows it.
  bool linked = false;
  int linkErr = 0;
  const fs::path file = fileBehindLinks(path, &linked, &linkErr);
  if (file.empty()) return fileFailure(path, linkErr);
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // The file as it is, open until it has been replaced. A file that exists
  // but cannot be read may hold records the program could not load: it is
  // never written over. The old version is closed after the rename, off the
  // writer's wait (releaseReplaced).
  int old = openToRead(file);
  if (old == kNotAFile || (old < 0 && errno != ENOENT && errno != ENOTDIR))
    return unreadableKeptFailure(path);
  if (old >= 0 && isKeptUnwritten(old)) {
    ::close(old);
    return unbackedKeptFailure(path);
  }
  if (old >= 0 && isTooLargeToReplace(old)) {
    ::close(old);
    return tooLargeKeptFailure(path);
  }
  // A file that already holds these bytes stays as it is (a table that a run
  // did not change).
  if (old >= 0 && holdsOnDisk(old, bytes)) {
    // A copy that is already there takes its original's mode all the same.
    if (like) takeModeOf(old, *like);
    ::close(old);
    return {};
  }
  // The new version keeps the old one's permission bits, owner and group
  // (only a read-only bit is cleared, as clearReadOnly: files copied from
  // read-only media keep it); a new file gets what the umask gives.
  struct stat oldStat {};
  if (!like && old >= 0 && ::fstat(old, &oldStat) == 0 && S_ISREG(oldStat.st_mode)) like = &oldStat;
  fs::path tmp;
  int err = writeTemporary(dir, file, bytes, &tmp, like);
  // The program's own folder is made when missing; one a link points into is
  // someone else's, and the link is reported as any file that cannot be
  // written.
  if (err == ENOENT && file.has_parent_path() && !linked) {
    fs::create_directories(dir, ec);
    err = writeTemporary(dir, file, bytes, &tmp, like);
  }
  if (err == 0 && std::rename(tmp.c_str(), file.c_str()) != 0) {
    err = errno;
    if (old >= 0 && (err == EBUSY || err == EACCES || err == EPERM)) {
      // A file system that refuses to replace a file that is open (a network
      // share): once more without the old version held.
      ::close(old);
      old = -1;
      err = std::rename(tmp.c_str(), file.c_str()) != 0 ? errno : 0;
    }
    if (err != 0) fs::remove(tmp, ec);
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

Backup keepBackup(const fs::path& backup, std::string_view bytes, const fs::path& original) {
  // The copy is never more readable than its original: it takes the
  // original's mode, or the owner's alone when that cannot be looked up.
  struct stat like {};
  if (::stat(original.c_str(), &like) != 0 || !S_ISREG(like.st_mode)) {
    like.st_mode = S_IFREG | S_IRUSR | S_IWUSR;
    like.st_uid = ::geteuid();
    like.st_gid = ::getegid();
  }
  Backup b;
  b.writeError = writeWholeFileLike(backup, bytes, &like);
  b.kept = b.writeError.empty() && readFileIfExists(backup) == bytes;
  return b;
}

}  // namespace yomi
