#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileErrors.h"
#include "common/FilePlace.h"

namespace yomi {

SingleInstance::SingleInstance(const std::filesystem::path& folder) : m_path(folder / "yomiuchi.lock") {
  // The lock is an advisory lock on the file; its contents do not matter and
  // nothing in it needs to reach the disk.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Never made where someone else's link in the folder points.
    int err = 0;
    FilePlace place;
    const int fd = openPlaced(m_path, O_RDWR | O_CREAT, 0644, &err, &place);
    if (fd < 0) {
      m_notWritable = true;
      if (err == kForeignLink) m_failure = fileFailure(m_path, err);
      return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      m_notWritable = !held;
      return;
    }
    // A program ending at this moment removes the file after it let go of it:
    // the lock then holds a file without a name, and the next program would
    // make a new one. The lock counts only on the file that has the name.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::fstatat(place.dir.get(), place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      m_fd = fd;
      m_first = true;
      return;
    }
    ::close(fd);
  }
}

SingleInstance::~SingleInstance() {
  if (m_fd < 0) return;
  // Removed while still held, so no other program takes a lock on it in between.
  ::unlink(m_path.c_str());
  ::close(m_fd);
}

}  // namespace yomi
