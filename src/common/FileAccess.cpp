#include "common/FileAccess.h"

#include <acl/libacl.h>
#include <atomic>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileSeams.h"

namespace yomi {

namespace {
std::atomic<void (*)(int)> g_accessStep{nullptr};
}  // namespace

void fileseams::setAccessStepHook(void (*hook)(int fd)) { g_accessStep = hook; }

void accessStepTaken(int fd) {
  if (void (*hook)(int) = g_accessStep.load()) hook(fd);
}

namespace {
// An acl_t freed with the object.
struct Acl {
  acl_t a;
  explicit Acl(acl_t acl) : a(acl) {}
  ~Acl() {
    if (a) acl_free(a);
  }
  Acl(const Acl&) = delete;
  Acl& operator=(const Acl&) = delete;
};

// The rwx bits (0..7) of an entry's permission set.
mode_t bitsOf(acl_entry_t e) {
  acl_permset_t ps = nullptr;
  if (acl_get_permset(e, &ps) != 0) return 0;
  return static_cast<mode_t>((acl_get_perm(ps, ACL_READ) == 1 ? 4 : 0) | (acl_get_perm(ps, ACL_WRITE) == 1 ? 2 : 0) |
                             (acl_get_perm(ps, ACL_EXECUTE) == 1 ? 1 : 0));
}

void setBits(acl_entry_t e, mode_t bits) {
  acl_permset_t ps = nullptr;
  if (acl_get_permset(e, &ps) != 0) return;
  acl_clear_perms(ps);
  if (bits & 4) acl_add_perm(ps, ACL_READ);
  if (bits & 2) acl_add_perm(ps, ACL_WRITE);
  if (bits & 1) acl_add_perm(ps, ACL_EXECUTE);
  acl_set_permset(e, ps);
}

// The entry of a tag that occurs once (the owner, the owning group, the
// mask, everybody), or null.
acl_entry_t entryOf(acl_t acl, acl_tag_t tag) {
  acl_entry_t e = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &e) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t t = ACL_UNDEFINED_TAG;
    if (acl_get_tag_type(e, &t) == 0 && t == tag) return e;
  }
  return nullptr;
}
}  // namespace

FileAccess accessOf(int fd, const struct stat* st) {
  FileAccess a;
  struct stat own {};
  if (!st) {
    if (::fstat(fd, &own) != 0) return a;
    st = &own;
  }
  a.known = true;
  a.mode = st->st_mode & 0777;
  a.uid = st->st_uid;
  a.gid = st->st_gid;
  // Most files have no entries beyond the bits: one look, no copy.
  if (acl_extended_fd(fd) == 1) {
    const Acl acl(acl_get_fd(fd));
    const ssize_t n = acl.a ? acl_size(acl.a) : -1;
    if (n > 0) {
      a.acl.resize(static_cast<size_t>(n));
      if (acl_copy_ext(a.acl.data(), acl.a, n) < 0) a.acl.clear();
    }
  }
  return a;
}

bool takeAccessOf(int fd, const FileAccess& like) {
  struct stat own {};
  if (::fstat(fd, &own) != 0) return false;
  if (own.st_uid != like.uid || own.st_gid != like.gid) {
    if (::fchown(fd, like.uid, like.gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), like.gid);
    accessStepTaken(fd);
    if (::fstat(fd, &own) != 0) return false;
  }
  // Members of the writer's group gain nothing from a group that cannot be
  // kept: the owning group gets what everybody may.
  const bool groupKept = own.st_gid == like.gid;
  bool exact = own.st_uid == like.uid;
  mode_t mode = like.mode & 0777;
  if (mode & S_IRUSR) mode |= S_IWUSR;
  if (!groupKept) mode &= static_cast<mode_t>(~S_IRWXG) | ((mode & S_IRWXO) << 3);

  if (!like.acl.empty()) {
    const Acl acl(acl_copy_int(like.acl.data()));
    acl_entry_t user = acl.a ? entryOf(acl.a, ACL_USER_OBJ) : nullptr;
    acl_entry_t group = acl.a ? entryOf(acl.a, ACL_GROUP_OBJ) : nullptr;
    acl_entry_t other = acl.a ? entryOf(acl.a, ACL_OTHER) : nullptr;
    acl_entry_t mask = acl.a ? entryOf(acl.a, ACL_MASK) : nullptr;
    if (!user || !group || !other) return false;
    if (bitsOf(user) & 4) setBits(user, bitsOf(user) | 2);
    if (!groupKept) setBits(group, bitsOf(group) & bitsOf(other));
    const bool set = acl_set_fd(fd, acl.a) == 0;
    accessStepTaken(fd);
    if (set) return exact;
    // A file system without ACLs: the bits alone, the owning group with what
    // its own entry gave it (the group bits of an ACL are the mask, which
    // covers the named users and groups too).
    const mode_t groupBits = bitsOf(group) & (mask ? bitsOf(mask) : 7);
    ::fchmod(fd, (mode & static_cast<mode_t>(~S_IRWXG)) | (groupBits << 3));
    accessStepTaken(fd);
    return false;
  }
  // A file made in a folder with a default ACL inherited its entries; the
  // version of a file that had none has none either. They go in the same
  // call that sets the bits: a chmod first would raise the mask, and the
  // users they name could open the file until they were gone. Where they
  // cannot go, the bits stay as they are (no more than the file was made
  // with).
  if (acl_extended_fd(fd) == 1) {
    const Acl bare(acl_from_mode(mode));
    const bool set = bare.a && acl_set_fd(fd, bare.a) == 0;
    accessStepTaken(fd);
    if (!set) return false;
  }
  exact = ::fchmod(fd, mode) == 0 && exact;
  accessStepTaken(fd);
  return exact;
}

}  // namespace yomi
