#include "common/Append.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileErrors.h"
#include "common/FilePlace.h"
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
  const FilePlace place = placeFile(path);
  if (place.err != 0) {
    *error = fileFailure(path, place.err);
    return NewFile::Failed;
  }
  // A name outside the program folder that is a link is opened as the
  // system follows it: the ordinary append makes the file, where the kernel
  // lets it.
  if (place.exists || place.systemFollows) return NewFile::There;
  const int dir = place.dir.get();
  std::string tmp;
  if (const int err = writeTemporary(dir, place.name, bytes, &tmp); err != 0) {
    *error = fileFailure(path, err);
    return NewFile::Failed;
  }
  NewFile made = NewFile::Made;
  if (::renameat2(dir, tmp.c_str(), dir, place.name.c_str(), RENAME_NOREPLACE) != 0) {
    // Folders without RENAME_NOREPLACE: a hard link refuses a taken name too.
    // Where neither works, the ordinary append creates the file.
    if (errno == EEXIST || ::linkat(dir, tmp.c_str(), dir, place.name.c_str(), 0) != 0) made = NewFile::There;
    ::unlinkat(dir, tmp.c_str(), 0);
  }
  if (made == NewFile::Made) folderWritten(dir);
  return made;
}

// The file opened for appending; -1 with *err when that fails, or -2 for
// anything but a regular file (a FIFO would block the program for good, a
// device take the bytes). O_NONBLOCK only for the open of a FIFO.
int openToAppend(const fs::path& path, int flags, int* err, FilePlace* place) {
  const int fd = openPlaced(path, flags | O_WRONLY | O_APPEND | O_NONBLOCK, 0666, err, place);
  if (fd < 0) return *err == ENXIO ? -2 : -1;  // ENXIO: a FIFO with no reader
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
  // Nearly every append goes to a file that is there: it is opened first, and
  // the folder and the read-only bit are looked at when that fails.
  int err = 0;
  FilePlace place;
  int fd = openToAppend(path, 0, &err, &place);
  if (fd == -1 && err == EACCES) {
    clearReadOnly(path);
    fd = openToAppend(path, 0, &err, &place);
  }
  if (fd == -1 && err == ENOENT) {
    if (path.has_parent_path()) (void)makeFolder(path.parent_path());
    if (!bytes.empty()) {
      std::string error;
      const NewFile made = makeNewFile(path, bytes, &error);
      if (made != NewFile::There) return error;
    }
    clearReadOnly(path);
    fd = openToAppend(path, O_CREAT, &err, &place);
  }
  if (fd == -2) return notAFileFailure(path);
  if (fd < 0) return fileFailure(path, err);
  struct stat st {};
  const off_t oldSize = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  // A read-only file that could be opened anyway (the owner is root) loses
  // its read-only bit all the same, as clearReadOnly.
  if (oldSize >= 0 && (st.st_mode & S_IRUSR) && !(st.st_mode & S_IWUSR)) ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
  bool ok = writeAll(fd, bytes);
  err = errno;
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
      // Taken back at the file that was appended to, not at whatever the
      // name leads to by now.
      const int again = openAtPlace(place, O_WRONLY | O_NONBLOCK);
      if (again >= 0) {
        struct stat now {};
        if (::fstat(again, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
          (void)!::ftruncate(again, oldSize);
        ::close(again);
      }
    }
  }
  return ok ? std::string() : fileFailure(path, err);
}

}  // namespace yomi
