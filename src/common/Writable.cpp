#include "common/Writable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "common/Append.h"
#include "common/FileErrors.h"
#include "common/FilePlace.h"

namespace yomi {

namespace fs = std::filesystem;

std::string ensureFolder(const fs::path& dir) {
  const int err = makeFolder(dir);
  return err != 0 ? fileFailure(dir, err) : std::string();
}

std::string ensureRecordFile(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return {};
  return appendToFile(path, "");
}

void clearReadOnly(const fs::path& path) {
  // Only the read-only bit of a readable file: a file its owner may not even
  // read is someone's deliberate choice and stays as it is. Nothing but a
  // regular file, and never one behind someone else's link.
  auto readOnly = [](const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR) && !(st.st_mode & S_IWUSR);
  };
  const FilePlace place = placeFile(path);
  if (place.err != 0 || !place.exists || !readOnly(place.st)) return;
  const int fd = openAtPlace(place, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && readOnly(st)) (void)!::fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
  ::close(fd);
}

}  // namespace yomi
