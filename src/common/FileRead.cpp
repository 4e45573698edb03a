#include "common/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "common/FileErrors.h"

namespace yomi {

namespace {
bool isFileOrFolder(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }
}  // namespace

int openToRead(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !isFileOrFolder(st)) return kNotAFile;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 && ::fstat(fd, &st) == 0 && !isFileOrFolder(st)) {  // replaced meanwhile
    ::close(fd);
    return kNotAFile;
  }
  return fd;
}

FileRead readFile(const std::filesystem::path& path) {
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
  // One allocation for the whole file rather than one per doubling.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) r.bytes.reserve(static_cast<size_t>(st.st_size));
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

std::optional<std::string> readFileIfExists(const std::filesystem::path& path) {
  FileRead r = readFile(path);
  if (r.status != ReadStatus::Read) return std::nullopt;
  return std::move(r.bytes);
}

std::string readWholeFile(const std::filesystem::path& path) {
  return readFileIfExists(path).value_or(std::string());
}

}  // namespace yomi
