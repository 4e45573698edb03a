#include "common/Append.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "common/FileErrors.h"
#include "common/FolderSync.h"
#include "common/TempFiles.h"
#include "common/Writable.h"
#include "common/WriteAll.h"

namespace yomi {

namespace fs = std::filesystem;

namespace {
enum class [[nodiscard]] NewFile { Made, There, Failed };
// A missing file made with its first bytes in one step: written whole to a
// temporary file and given its name only if the name is still free, so a kill
// never leaves an empty or half-written file, and a file another writer made
// in the meantime is never replaced (There: append to it instead).
NewFile makeNewFile(const fs::path& path, std::string_view bytes, std::string* error) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::path tmp;
  if (const int err = writeTemporary(dir, path, bytes, &tmp); err != 0) {
    *error = fileFailure(path, err);
    return NewFile::Failed;
  }
  std::error_code ec;
  NewFile made = NewFile::Made;
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    // Folders without RENAME_NOREPLACE: a hard link refuses a taken name too.
    // Where neither works, the ordinary append creates the file.
    if (errno == EEXIST || ::link(tmp.c_str(), path.c_str()) != 0) made = NewFile::There;
    fs::remove(tmp, ec);
  }
  if (made == NewFile::Made) folderWritten(dir);
  return made;
}

// The file opened for appending; -1 with errno when that fails, or -2 for
// anything but a regular file (a FIFO would block the program for good, a
// device take the bytes). O_NONBLOCK only for the open of a FIFO.
int openToAppend(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return errno == ENXIO ? -2 : -1;  // ENXIO: a FIFO with no reader
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -2;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
}  // namespace

std::string appendToFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // Nearly every append goes to a file that is there: it is opened first, and
  // the folder and the read-only bit are looked at when that fails.
  int fd = openToAppend(path, 0);
  if (fd == -1 && errno == EACCES) {
    clearReadOnly(path);
    fd = openToAppend(path, 0);
  }
  if (fd == -1 && errno == ENOENT) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!bytes.empty()) {
      std::string error;
      const NewFile made = makeNewFile(path, bytes, &error);
      if (made != NewFile::There) return error;
    }
    clearReadOnly(path);
    fd = openToAppend(path, O_CREAT);
  }
  if (fd == -2) return notAFileFailure(path);
  if (fd < 0) return fileFailure(path, errno);
  struct stat st {};
  const off_t oldSize = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  // A read-only file that could be opened anyway (the owner is root) loses
  // its read-only bit all the same, as clearReadOnly.
  if (oldSize >= 0 && (st.st_mode & S_IRUSR) && !(st.st_mode & S_IWUSR)) ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
  bool ok = writeAll(fd, bytes);
  int err = errno;
  // The line is on the disk before success is reported.
  if (ok && !bytes.empty() && ::fdatasync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // A line that could not be written whole is taken back: the next append
  // must not continue a torn line.
  if (!ok && oldSize >= 0) (void)!::ftruncate(fd, oldSize);
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
    if (oldSize >= 0) {
      std::error_code tec;
      fs::resize_file(path, static_cast<uintmax_t>(oldSize), tec);
    }
  }
  return ok ? std::string() : fileFailure(path, err);
}

}  // namespace yomi
