#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace yomi {

SingleInstance::SingleInstance(const std::filesystem::path& folder) : m_path(folder / "yomiuchi.lock") {
  // The lock is an advisory lock on the file; its contents do not matter and
  // nothing in it needs to reach the disk.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      m_notWritable = true;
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
    if (::fstat(fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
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
