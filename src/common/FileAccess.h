#pragma once
// Who may use a file: its permission bits, owner and group, and its access
// ACL where it has entries beyond the bits. A file the program replaces, and
// the copy of a damaged file, get exactly their original's, so a save never
// opens a file to more users than before.
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace yomi {

struct FileAccess {
  bool known = false;
  mode_t mode = 0;  // the permission bits (with an ACL, the group bits are its mask)
  uid_t uid = 0;
  gid_t gid = 0;
  std::string acl;  // the access ACL in libacl's external form; "" when the bits say all
};

// The access of the file open as fd (known = false when it cannot be looked
// up); st, when the caller has it, is that file's fstat.
[[nodiscard]] FileAccess accessOf(int fd, const struct stat* st = nullptr);

// Gives the file open as fd like's owner and group where the process may,
// and like's permission bits and ACL (a file without one gets none, even in
// a folder whose default ACL it inherited), plus the owner-write bit of a
// readable read-only file (as clearReadOnly). A group that cannot be kept
// keeps only what everybody may; an ACL the file system refuses leaves the
// owning group what its entry gave it, no more. Returns whether the file now
// has like's owner and exactly that access.
bool takeAccessOf(int fd, const FileAccess& like);

// The writers' side: after a step that made a file or changed its owner,
// mode or ACL (where the tests look at what it lets others do meanwhile).
void accessStepTaken(int fd);

}  // namespace yomi
