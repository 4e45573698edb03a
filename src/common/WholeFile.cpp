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

Backup keepBackup(const fs::path& backup, std::string_view bytes) {
  Backup b;
  b.writeError = writeWholeFile(backup, bytes);
  b.kept = b.writeError.empty() && readFileIfExists(backup) == bytes;
  return b;
}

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

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The file as it is, open until it has been replaced. A file that exists
  // but cannot be read may hold records the program could not load: it is
  // never written over. The old version is closed after the rename, off the
  // writer's wait (releaseReplaced).
  int old = openToRead(path);
  if (old == kNotAFile || (old < 0 && errno != ENOENT && errno != ENOTDIR))
    return unreadableKeptFailure(path);
  if (old >= 0 && isKeptUnwritten(old)) {
    ::close(old);
    return unbackedKeptFailure(path);
  }
  // A file that already holds these bytes stays as it is (a table that a run
  // did not change).
  if (old >= 0 && holdsOnDisk(old, bytes)) {
    ::close(old);
    return {};
  }
  fs::path tmp;
  int err = writeTemporary(dir, path, bytes, &tmp);
  if (err == ENOENT && path.has_parent_path()) {  // the folder is missing
    fs::create_directories(dir, ec);
    err = writeTemporary(dir, path, bytes, &tmp);
  }
  if (err == 0 && old >= 0) {
    // Files copied from read-only media keep the read-only bit; only that bit
    // of a readable file is cleared (as clearReadOnly).
    struct stat st {};
    if (::fstat(old, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR) && !(st.st_mode & S_IWUSR))
      ::fchmod(old, (st.st_mode & 07777) | S_IWUSR);
  }
  if (err == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    if (old >= 0 && (err == EBUSY || err == EACCES || err == EPERM)) {
      // A file system that refuses to replace a file that is open (a network
      // share): once more without the old version held.
      ::close(old);
      old = -1;
      err = std::rename(tmp.c_str(), path.c_str()) != 0 ? errno : 0;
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

}  // namespace yomi
