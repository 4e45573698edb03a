#pragma once
// Finding a file of the program folder without following a symbolic link
// that someone else made there. Where others can write the folder (a shared
// folder, a world-writable one, or root running the program over a user's
// folder), such a link could point a save at a private file, or a read at a
// file the program has no business showing. The program's own links (into a
// synced folder, say) and root's are followed as before.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace yomi {

// The folder whose links are judged: the program folder ("" judges none).
// Below it, a symbolic link met on the way to a file (the file itself, a
// folder on its path, a link of a chain, wherever it leads) is followed only
// when its owner is the user the program runs as or root; the folder's own
// path is not judged. Paths outside it are followed as the system does: by
// the kernel's own opens, never by reading a link here (the kernel may refuse
// a link on purpose: one someone else left in a shared sticky folder).
void setGuardedFolder(const std::filesystem::path& folder);

// The errno-like cause of a file behind a link of someone else's
// (FileErrors.h names it): such a file is never read, written or made.
inline constexpr int kForeignLink = 0x10000;

// An open descriptor, closed with the object.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& o) noexcept : m_fd(o.release()) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      reset();
      m_fd = o.release();
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return m_fd; }
  [[nodiscard]] int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void reset(int fd = -1);
  explicit operator bool() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// Where a file is: the folder holding it, open (O_PATH), and its name there,
// after the links on the way were followed (with LastLink::Keep a link that
// is the file itself stays its name). err: 0, or why the path cannot be
// followed (an errno: ENOENT for a folder on the way that is missing, ENOTDIR,
// ELOOP; or kForeignLink). Outside the guarded folder a name that is a link
// stays its name too, and the kernel follows it when it is opened
// (systemFollows; st is then what the kernel finds there, exists false when
// it finds nothing).
struct FilePlace {
  Fd dir;
  std::string name;
  bool linked = false;  // a link was followed
  bool exists = false;  // st: the file as it was found (never a link followed)
  bool systemFollows = false;  // name is a link that only the kernel follows
  struct stat st {};
  int err = 0;
};
enum class LastLink { Follow, Keep };
// makeFolders: missing folders on the way are made (the program's own: never
// in a folder a link leads to).
[[nodiscard]] FilePlace placeFile(const std::filesystem::path& path, LastLink last = LastLink::Follow,
                                  bool makeFolders = false);

// Opens the name at its place: openat(flags | O_CLOEXEC), with O_NOFOLLOW
// unless the kernel is to follow it (systemFollows); -1 with errno.
[[nodiscard]] int openAtPlace(const FilePlace& place, int flags, mode_t mode = 0);

// Opens the file at its place (openat with O_NOFOLLOW, placed again when a
// link took its name meanwhile). -1 with *err (an errno or kForeignLink) when
// it cannot be placed or opened; *place, when given, is where it was opened.
[[nodiscard]] int openPlaced(const std::filesystem::path& path, int flags, mode_t mode, int* err,
                             FilePlace* place = nullptr);

// Opens a file to be read (flags | O_CLOEXEC) where that needs no walk: one
// below the guarded folder with no link on its way, or in a folder a link
// led to that was walked before (the folder kept, while the path still leads
// there), or one outside it as the system follows the path; *st is the file
// opened. -1 when the walk must answer (a link on the way not yet walked, a
// missing file, anything but a file or folder).
[[nodiscard]] int quickOpen(const std::filesystem::path& path, int flags, struct stat* st);

// A folder opened to be listed or flushed (O_RDONLY | O_DIRECTORY), its links
// judged as a file's; -1 with *err when it cannot be.
[[nodiscard]] int openFolder(const std::filesystem::path& dir, int* err);

// Makes a folder and the missing ones above it, the way a writer does: 0 on
// success (the folder was there or is made), else an errno or kForeignLink.
[[nodiscard]] int makeFolder(const std::filesystem::path& dir);

// Removes a file (a link itself, never what it names); false when it was not
// there or could not be removed.
bool removePlaced(const std::filesystem::path& path);

}  // namespace yomi
