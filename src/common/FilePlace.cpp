#include "common/FilePlace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <linux/openat2.h>
#include <memory>
#include <mutex>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/FileSeams.h"

namespace yomi {

namespace fs = std::filesystem;

void Fd::reset(int fd) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = fd;
}

namespace {

std::mutex g_guardMutex;
fs::path g_guard;                     // as set
std::vector<std::string> g_guardParts;  // its components, for the comparison
std::shared_ptr<const Fd> g_guardFd;  // the folder as set, open (O_PATH), for quickOpen

// Folders below the guarded one that a walk reached through links (a history
// folder that is a link into a synced folder), kept open by the path that
// led there, so that quickOpen opens their files without walking the links
// again for each one. An entry is used only while its path still leads to it.
struct ResolvedFolder {
  std::string path;
  std::shared_ptr<const Fd> fd;
};
constexpr size_t kMaxResolvedFolders = 8;
std::vector<ResolvedFolder> g_resolved;  // newest last

std::atomic<long long> g_linksFollowed{0};

// A path's components without the empty ones of a trailing slash and the ".".
std::vector<std::string> partsOf(const fs::path& p) {
  std::vector<std::string> parts;
  for (const fs::path& c : p) {
    std::string s = c.string();
    if (s.empty() || s == ".") continue;
    parts.push_back(std::move(s));
  }
  return parts;
}

// Links followed before a walk gives up (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

// Where a walk starts and what it walks: below the guarded folder, every
// component after it, links judged and followed here; elsewhere only the
// last component, whose links only the kernel follows.
struct Walk {
  fs::path start;
  std::deque<std::string> rest;
  bool judge = false;
};

// The components of path after the guarded folder's, when path lies below
// it or is that folder (the caller holds g_guardMutex).
bool belowGuard(const fs::path& path, std::vector<std::string>* rest) {
  if (g_guardParts.empty()) return false;
  const std::vector<std::string> parts = partsOf(path);
  if (parts.size() < g_guardParts.size() || !std::equal(g_guardParts.begin(), g_guardParts.end(), parts.begin()))
    return false;
  rest->assign(parts.begin() + static_cast<std::ptrdiff_t>(g_guardParts.size()), parts.end());
  return true;
}

Walk walkOf(const fs::path& path) {
  Walk w;
  {
    const std::lock_guard<std::mutex> lock(g_guardMutex);
    std::vector<std::string> rest;
    if (belowGuard(path, &rest)) {
      w.start = g_guard;
      w.rest.assign(rest.begin(), rest.end());
      w.judge = true;
      return w;
    }
  }
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") {
    w.start = path;
  } else {
    w.start = path.has_parent_path() ? path.parent_path() : fs::path(".");
    w.rest.push_back(name);
  }
  return w;
}

bool trustedLinkOwner(uid_t owner) { return owner == 0 || owner == ::geteuid(); }

// Follows the link `name` in dir below the guarded folder (which the caller
// found to be one): its text goes in front of rest, and dir becomes the
// folder it starts from. 0, or why it cannot be followed (kForeignLink for a
// link of someone else's).
int followLink(Fd& dir, const std::string& name, std::deque<std::string>& rest) {
  // The link itself, open: its owner and its text are read from the same
  // link, whatever takes the name meanwhile.
  Fd link(::openat(dir.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!link) return errno;
  struct stat st {};
  if (::fstat(link.get(), &st) != 0) return errno;
  if (!S_ISLNK(st.st_mode)) {
    rest.push_front(name);  // no longer a link: walked again as it is now
    return 0;
  }
  if (!trustedLinkOwner(st.st_uid)) return kForeignLink;
  ++g_linksFollowed;
  char text[PATH_MAX];
  const ssize_t n = ::readlinkat(link.get(), "", text, sizeof text);
  if (n < 0) return errno;
  if (static_cast<size_t>(n) >= sizeof text) return ENAMETOOLONG;
  const fs::path target(std::string(text, static_cast<size_t>(n)));
  std::vector<std::string> parts;
  for (const fs::path& c : target.relative_path()) {
    std::string s = c.string();
    if (!s.empty() && s != ".") parts.push_back(std::move(s));
  }
  rest.insert(rest.begin(), parts.begin(), parts.end());
  if (target.is_absolute()) {
    dir.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return errno;
  }
  return 0;
}

FilePlace walk(Walk w, LastLink last, bool makeFolders) {
  FilePlace out;
  Fd dir(::open(w.start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!dir && errno == ENOENT && makeFolders) {
    std::error_code ec;
    fs::create_directories(w.start, ec);
    dir.reset(::open(w.start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  if (!dir) {
    out.err = errno;
    return out;
  }
  int hops = 0;
  auto follow = [&](const std::string& name) {
    if (++hops > kMaxLinkHops) return ELOOP;
    out.linked = true;
    return followLink(dir, name, w.rest);
  };
  while (!w.rest.empty()) {
    const std::string c = std::move(w.rest.front());
    w.rest.pop_front();
    if (w.rest.empty() && c != ".." && c != ".") {
      // The file itself.
      struct stat st {};
      int found = ::fstatat(dir.get(), c.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
      if (found == 0 && S_ISLNK(st.st_mode) && last == LastLink::Follow) {
        if (w.judge) {
          if ((out.err = follow(c)) != 0) return out;
          continue;
        }
        // Outside the guarded folder the kernel follows the link, or refuses
        // to: what it finds there is the file.
        out.systemFollows = true;
        out.linked = true;
        found = ::fstatat(dir.get(), c.c_str(), &st, 0) == 0 ? 0 : errno;
      }
      if (found == 0) {
        out.exists = true;
        out.st = st;
      } else if (found != ENOENT) {
        out.err = found;
        return out;
      }
      out.dir = std::move(dir);
      out.name = c;
      return out;
    }
    // A folder on the way (outside the guarded folder, as the kernel follows it).
    const int next = ::openat(dir.get(), c.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | (w.judge ? O_NOFOLLOW : 0));
    if (next >= 0) {
      dir.reset(next);
      continue;
    }
    const int err = errno;
    if (err == ENOENT && makeFolders && !out.linked) {
      if (::mkdirat(dir.get(), c.c_str(), 0777) != 0 && errno != EEXIST) {
        out.err = errno;
        return out;
      }
      w.rest.push_front(c);
      continue;
    }
    struct stat st {};
    if (w.judge && (err == ENOTDIR || err == ELOOP) && ::fstatat(dir.get(), c.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode)) {
      if ((out.err = follow(c)) != 0) return out;
      continue;
    }
    out.err = err;
    return out;
  }
  // The path names a folder, not a file in one: the folder, with EISDIR.
  out.err = EISDIR;
  out.dir = std::move(dir);
  return out;
}

// The folder `dir` names, walked (O_PATH); null when it cannot be.
std::shared_ptr<const Fd> walkToFolder(const fs::path& dir) {
  Walk w = walkOf(dir);
  w.rest.push_back(".");
  FilePlace p = walk(std::move(w), LastLink::Follow, false);
  if (p.err != EISDIR || !p.dir) return nullptr;
  return std::make_shared<const Fd>(std::move(p.dir));
}

}  // namespace

void setGuardedFolder(const fs::path& folder) {
  const std::lock_guard<std::mutex> lock(g_guardMutex);
  g_guard = folder;
  g_guardParts = folder.empty() ? std::vector<std::string>{} : partsOf(folder);
  g_guardFd.reset();
  g_resolved.clear();
  if (!folder.empty()) g_guardFd = std::make_shared<const Fd>(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Tuning, measured with the heavy-user benchmark (every day file of ten
// years read; bench/heavy_bench.cpp): the walk costs four calls per file more
// than a plain open, and alone it made the first load 158 ms against 128 ms
// with this way, the place search 100 ms against 81 ms (ratios 3.7 and 2.4
// against 2.95 and 1.84, where the program before the walk measured 3.0 and
// 1.8). Nearly every file has no link on its way; for those one call of the
// kernel's own refuses any link from the program folder on (openat2 with
// RESOLVE_NO_SYMLINKS), and the file is opened with as many calls as a plain
// open makes. A folder a link leads to (a history folder that is a link into
// a synced folder) is walked once and kept: without that, every day file
// under such a folder took the whole walk through the link's target again,
// and the place search measured 2.9 times the same files in a plain folder,
// the first load 2.1 times; with it, 1.02 and 1.01 (the linked-folder
// figures of the same benchmark). A path outside the guarded folder is opened
// as the system follows it. Where that does not answer (a link on the way
// to a folder not kept, a missing file, a kernel without openat2) the walk
// does.
int quickOpen(const fs::path& path, int flags, struct stat* st) {
  std::shared_ptr<const Fd> guard, folder;
  std::string rel, folderRel, name;
  {
    const std::lock_guard<std::mutex> lock(g_guardMutex);
    std::vector<std::string> rest;
    if (belowGuard(path, &rest)) {
      if (rest.empty() || !g_guardFd || !*g_guardFd) return -1;
      guard = g_guardFd;
      for (const std::string& part : rest) {
        if (part == "..") return -1;
        if (!rel.empty()) rel += '/';
        rel += part;
      }
      name = rest.back();
      if (rest.size() > 1) {
        folderRel = rel.substr(0, rel.size() - name.size() - 1);
        for (const ResolvedFolder& r : g_resolved)
          if (r.path == folderRel) folder = r.fd;
      }
    }
  }
  // The file the path names, looked at without opening it (a device is never
  // opened), then opened: the same file, or the walk answers.
  struct stat named {};
  if (::fstatat(AT_FDCWD, path.c_str(), &named, guard ? AT_SYMLINK_NOFOLLOW : 0) != 0) return -1;
  if (!S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) return -1;
  const int nameFlags = flags | O_NOFOLLOW | O_CLOEXEC;
  int fd = -1;
  if (folder) {
    fd = ::openat(folder->get(), name.c_str(), nameFlags);
  } else if (guard) {
    struct open_how how {};
    how.flags = static_cast<uint64_t>(nameFlags);
    how.resolve = RESOLVE_NO_SYMLINKS;
    fd = static_cast<int>(::syscall(SYS_openat2, guard->get(), rel.c_str(), &how, sizeof how));
    if (fd < 0 && errno == ELOOP && !folderRel.empty()) {
      // A link on the way to the file's folder (a history folder that is a
      // link into a synced folder): that folder is walked once and kept, and
      // its files open from it as from a plain folder.
      folder = walkToFolder(path.parent_path());
      if (folder) {
        fd = ::openat(folder->get(), name.c_str(), nameFlags);
        const std::lock_guard<std::mutex> lock(g_guardMutex);
        if (guard == g_guardFd) {
          std::erase_if(g_resolved, [&](const ResolvedFolder& r) { return r.path == folderRel; });
          if (g_resolved.size() >= kMaxResolvedFolders) g_resolved.erase(g_resolved.begin());
          g_resolved.push_back({folderRel, folder});
        }
      }
    }
  } else {
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  }
  if (fd < 0) return -1;
  if (::fstat(fd, st) != 0 || st->st_dev != named.st_dev || st->st_ino != named.st_ino) {
    // The path no longer leads to the folder kept for it (a link pointed
    // elsewhere since): it is walked again.
    ::close(fd);
    if (folder) {
      const std::lock_guard<std::mutex> lock(g_guardMutex);
      std::erase_if(g_resolved, [&](const ResolvedFolder& r) { return r.fd == folder; });
    }
    return -1;
  }
  return fd;
}

FilePlace placeFile(const fs::path& path, LastLink last, bool makeFolders) {
  return walk(walkOf(path), last, makeFolders);
}

int openAtPlace(const FilePlace& place, int flags, mode_t mode) {
  return ::openat(place.dir.get(), place.name.c_str(), flags | O_CLOEXEC | (place.systemFollows ? 0 : O_NOFOLLOW),
                  mode);
}

int openPlaced(const fs::path& path, int flags, mode_t mode, int* err, FilePlace* place) {
  // A name that turns into a link between the walk and the open is walked
  // again, so its owner is looked at too.
  for (int attempt = 0; attempt < 8; ++attempt) {
    FilePlace p = placeFile(path);
    if (p.err != 0) {
      *err = p.err;
      return -1;
    }
    const int fd = openAtPlace(p, flags, mode);
    if (fd < 0 && errno == ELOOP && !p.systemFollows) continue;
    if (fd < 0) {
      *err = errno;
      return -1;
    }
    if (place) *place = std::move(p);
    return fd;
  }
  *err = ELOOP;
  return -1;
}

int openFolder(const fs::path& dir, int* err) {
  Walk w = walkOf(dir);
  if (w.rest.empty()) {
    const int fd = ::open(w.start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) *err = errno;
    return fd;
  }
  return openPlaced(dir, O_RDONLY | O_DIRECTORY, 0, err);
}

int makeFolder(const fs::path& dir) {
  Walk w = walkOf(dir);
  if (w.rest.empty()) {
    std::error_code ec;
    if (fs::is_directory(w.start, ec)) return 0;
    fs::create_directories(w.start, ec);
    return ec ? ec.value() : 0;
  }
  // The folder itself is walked as a folder on the way to a name in it.
  w.rest.push_back(".");
  FilePlace p = walk(std::move(w), LastLink::Follow, true);
  if (p.err == EISDIR) return 0;  // walked to its end: every folder is there
  return p.err;
}

bool removePlaced(const fs::path& path) {
  const FilePlace p = placeFile(path, LastLink::Keep);
  return p.err == 0 && p.exists && ::unlinkat(p.dir.get(), p.name.c_str(), 0) == 0;
}

long long fileseams::linksFollowed() { return g_linksFollowed; }

}  // namespace yomi
