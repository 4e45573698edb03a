#include "common/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "common/FileErrors.h"
#include "common/FilePlace.h"

namespace yomi {

namespace {
bool isFileOrFolder(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }
}  // namespace

int openToRead(const std::filesystem::path& path, FilePlace* place) {
  if (!place) {
    struct stat st {};
    const int fd = quickOpen(path, O_RDONLY | O_NONBLOCK, &st);
    if (fd >= 0) return fd;
  }
  FilePlace local;
  FilePlace& p = place ? *place : local;
  for (int attempt = 0; attempt < 8; ++attempt) {
    p = placeFile(path);
    if (p.err != 0 || !p.exists) {
      errno = p.err != 0 ? p.err : ENOENT;
      return -1;
    }
    if (!isFileOrFolder(p.st)) return kNotAFile;
    const int fd = openAtPlace(p, O_RDONLY | O_NONBLOCK);
    // A link took the name: its owner is looked at (the kernel's own ELOOP
    // for a link it follows is its answer).
    if (fd < 0 && errno == ELOOP && !p.systemFollows) continue;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && !isFileOrFolder(st)) {  // replaced meanwhile
      ::close(fd);
      return kNotAFile;
    }
    return fd;
  }
  errno = ELOOP;
  return -1;
}

FileRead readFile(const std::filesystem::path& path, uint64_t maxBytes) {
  FileRead r;
  const int fd = openToRead(path);
  if (fd == kNotAFile) {
    r.status = ReadStatus::Unreadable;
    r.reason = notAFileFailure(path);
    return r;
  }
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = ReadStatus::Unreadable;
    r.reason = readFailure(path, errno);
    return r;
  }
  // A file far beyond its kind's size is refused by its size alone (a hole of
  // gigabytes reads as fast as the disk gives zeros, into memory); one that
  // grows past it while being read is refused all the same.
  auto tooLarge = [&] {
    ::close(fd);
    r.status = ReadStatus::Unreadable;
    r.reason = tooLargeFailure(path);
    r.bytes.clear();
    r.bytes.shrink_to_fit();
    return r;
  };
  struct stat st {};
  const bool looked = ::fstat(fd, &st) == 0;
  r.access = looked ? accessOf(fd, &st) : FileAccess{};
  if (looked && st.st_size > 0) {
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    // One allocation for the whole file rather than one per doubling.
    r.bytes.reserve(static_cast<size_t>(st.st_size));
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = ReadStatus::Unreadable;
      r.reason = readFailure(path, errno);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  r.status = ReadStatus::Read;
  return r;
}

bool isUnreadable(const std::filesystem::path& path) {
  const int fd = openToRead(path);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return fd == kNotAFile || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<std::string> readFileIfExists(const std::filesystem::path& path, uint64_t maxBytes) {
  FileRead r = readFile(path, maxBytes);
  if (r.status != ReadStatus::Read) return std::nullopt;
  return std::move(r.bytes);
}

std::string readWholeFile(const std::filesystem::path& path, uint64_t maxBytes) {
  return readFileIfExists(path, maxBytes).value_or(std::string());
}

}  // namespace yomi
