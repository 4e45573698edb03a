#include "common/FolderList.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FilePlace.h"

namespace yomi {

namespace fs = std::filesystem;

bool equalNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

fs::path findFileNoCase(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / fs::path(std::string(name));
  // The name itself, link or not: what it leads to is the readers' and
  // writers' matter.
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0) return exact;
  int err = 0;
  const int fd = openFolder(dir, &err);
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d) {
    if (fd >= 0) ::close(fd);
    return exact;
  }
  fs::path found = exact;
  while (const dirent* e = ::readdir(d)) {
    if (equalNoCaseAscii(e->d_name, name)) {
      found = dir / e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

namespace {
// The names of the regular files in the folder open as fd (closed here) that
// match, in name order with ASCII letter case ignored.
std::vector<std::string> namesIn(int fd, const std::function<bool(std::string_view)>& match, bool* listed) {
  std::vector<std::string> names;
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d && fd >= 0) ::close(fd);
  if (listed) *listed = d != nullptr;
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (match && !match(name)) continue;
    bool regular = e->d_type == DT_REG;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      regular = ::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) names.emplace_back(name);
  }
  ::closedir(d);
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const unsigned char x = lower(static_cast<unsigned char>(a[i])), y = lower(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
  return names;
}
}  // namespace

std::vector<std::string> listFolder(const fs::path& dir, const std::function<bool(std::string_view)>& match,
                                    bool* listed) {
  // Read with the plain directory calls: a history folder holds thousands of
  // day files, and only the names are needed.
  // A folder behind someone else's link is not listed (FilePlace.h).
  int err = 0;
  return namesIn(openFolder(dir, &err), match, listed);
}

std::vector<std::string> removeFilesIn(const fs::path& dir, const std::function<bool(std::string_view)>& match) {
  std::vector<std::string> removed;
  // The folder itself, never through a link; the names listed are removed
  // from that folder, by descriptor.
  const FilePlace place = placeFile(dir, LastLink::Keep);
  Fd folder;
  if (place.err == EISDIR && place.dir)  // the program folder itself
    folder.reset(::openat(place.dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  else if (place.err == 0 && place.exists && S_ISDIR(place.st.st_mode))
    folder.reset(::openat(place.dir.get(), place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return removed;
  const int listing = ::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0);
  for (std::string& name : namesIn(listing, match, nullptr)) {
    // Only what is a regular file now: the unlink of a link would not reach
    // what it names anyway, and nothing else is a writer's.
    struct stat st {};
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(folder.get(), name.c_str(), 0) == 0) removed.push_back(std::move(name));
  }
  return removed;
}

}  // namespace yomi
