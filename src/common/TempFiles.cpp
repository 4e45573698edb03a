#include "common/TempFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FolderList.h"
#include "common/WriteAll.h"

namespace yomi {

bool isTempFileName(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + kTempInfix.size() + kTempSuffixLength) return false;
  if (!equalNoCaseAscii(name.substr(0, base.size()), base)) return false;
  const std::string_view rest = name.substr(base.size());
  if (rest.substr(0, kTempInfix.size()) != kTempInfix) return false;
  const std::string_view tail = rest.substr(kTempInfix.size());
  return std::all_of(tail.begin(), tail.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

namespace {
constexpr char kTempLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Bits for the six letters of a temporary file's name (splitmix64, seeded
// once per thread from the kernel's random numbers).
uint64_t nextTempBits() {
  thread_local uint64_t state = [] {
    uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed))
      seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return seed ^ (static_cast<uint64_t>(::getpid()) << 32);
  }();
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

int writeTemporary(int dir, const std::string& name, std::string_view bytes, std::string* tmp,
                   const FileAccess* like) {
  // A name of its own per write, so two writers never share one.
  std::string tmpName = name + std::string(kTempInfix);
  const size_t suffixAt = tmpName.size();
  tmpName.append(kTempSuffixLength, '0');
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    uint64_t r = nextTempBits();
    for (size_t i = 0; i < kTempSuffixLength; ++i, r /= 62) tmpName[suffixAt + i] = kTempLetters[r % 62];
    // A copy of a file is never more readable than the file, not even while
    // it is written: 0600 until it has the file's access.
    fd = ::openat(dir, tmpName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, like ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  *tmp = tmpName;
  accessStepTaken(fd);
  if (like) takeAccessOf(fd, *like);
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlinkat(dir, tmpName.c_str(), 0);
    return err;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlinkat(dir, tmpName.c_str(), 0);
    return err;
  }
  return 0;
}

}  // namespace yomi
