#include "common/Files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <thread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace yomi {

std::string fileFailure(const fs::path& path, int err) {
  const char* reason = nullptr;
  switch (err) {
    case EACCES: case EPERM: case EROFS: reason = "書き込みが許可されていません"; break;
    case ENOSPC: case EDQUOT: reason = "ディスクに空きがありません"; break;
    case EISDIR: reason = "同じ名前のフォルダーがあります"; break;
    case ENOENT: case ENOTDIR: reason = "フォルダーがありません"; break;
    default: break;
  }
  return path.filename().string() + "（" + (reason ? std::string(reason) : "エラー番号 " + std::to_string(err)) + "）";
}

std::string readFailure(const fs::path& path, int err) {
  switch (err) {
    case EACCES: case EPERM: return path.filename().string() + "（読み込みが許可されていません）";
    case EIO: return path.filename().string() + "（読み込み中に入出力エラーが起きました）";
    default: return fileFailure(path, err);
  }
}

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
// openToRead's answer for a FIFO, a socket or a device: never opened for
// reading (a FIFO waits for a writer, a device may never end).
constexpr int kNotAFile = -2;
bool isFileOrFolder(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

// The file opened for reading, -1 with errno when that fails, or kNotAFile.
int openToRead(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !isFileOrFolder(st)) return kNotAFile;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 && ::fstat(fd, &st) == 0 && !isFileOrFolder(st)) {  // replaced meanwhile
    ::close(fd);
    return kNotAFile;
  }
  return fd;
}

std::string notAFile(const fs::path& path) { return path.filename().string() + "（通常のファイルではありません）"; }
}  // namespace

FileRead readFile(const fs::path& path) {
  FileRead r;
  const int fd = openToRead(path);
  if (fd == kNotAFile) {
    r.status = ReadStatus::Unreadable;
    r.reason = notAFile(path);
    return r;
  }
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = ReadStatus::Unreadable;
    r.reason = readFailure(path, errno);
    return r;
  }
  // One allocation for the whole file rather than one per doubling.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) r.bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = ReadStatus::Unreadable;
      r.reason = readFailure(path, errno);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  r.status = ReadStatus::Read;
  return r;
}

bool isUnreadable(const fs::path& path) {
  const int fd = openToRead(path);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return fd == kNotAFile || (errno != ENOENT && errno != ENOTDIR);
}

namespace {
// Test seam: the writes of this process fail after a number of bytes.
long long g_faultAfter = -1;
int g_faultErr = 0;
}  // namespace

void injectWriteFault(long long failAfterBytes, int err) {
  g_faultAfter = failAfterBytes;
  g_faultErr = err;
}

std::optional<std::string> readFileIfExists(const fs::path& path) {
  FileRead r = readFile(path);
  if (r.status != ReadStatus::Read) return std::nullopt;
  return std::move(r.bytes);
}

std::string readWholeFile(const fs::path& path) { return readFileIfExists(path).value_or(std::string()); }

Backup keepBackup(const fs::path& backup, std::string_view bytes) {
  Backup b;
  b.writeError = writeWholeFile(backup, bytes);
  b.kept = b.writeError.empty() && readFileIfExists(backup) == bytes;
  return b;
}

namespace {
// The files keepUnwritten named, by device and inode (whatever spelling of
// the path a writer uses).
std::mutex g_keptMutex;
std::vector<std::pair<dev_t, ino_t>> g_kept;

bool isKeptUnwritten(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const std::lock_guard<std::mutex> lock(g_keptMutex);
  return std::find(g_kept.begin(), g_kept.end(), std::pair{st.st_dev, st.st_ino}) != g_kept.end();
}
}  // namespace

void keepUnwritten(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  const std::lock_guard<std::mutex> lock(g_keptMutex);
  g_kept.emplace_back(st.st_dev, st.st_ino);
}

namespace {
// Work of whole-file writes that nothing reported waits for, done on a
// thread of its own:
// - The old versions of replaced files are closed there. The last close of a
//   file that a rename replaced frees its blocks (truncation, and on a disk
//   mounted with discard a command to the device).
// - Nameless files (O_TMPFILE) are made ready in a folder where a batch of
//   writes just ended, one per file it wrote, for the next batch's
//   temporaries: making a file's inode can take long (a file system without a
//   journal skips every inode freed in the last minutes), and a nameless one
//   left unused vanishes with the process.
// In a child forked after the thread started there is no such thread: files
// are closed at once there, and no prepared files are handed out.
bool g_forkedChild = false;

class FileWorker {
 public:
  static constexpr size_t kMaxSpares = 16;  // per folder
  static constexpr size_t kMaxFolders = 4;  // folders with prepared files

  // Takes fds over: they are closed soon, here or on the thread; and makes
  // ready up to count nameless files in each folder of `wanted`.
  void handOver(const std::vector<int>& fds, const std::vector<std::pair<std::string, size_t>>& wanted) {
    if (fds.empty() && wanted.empty()) return;
    if (!g_forkedChild) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_stopped && ensureThread()) {
        m_fds.insert(m_fds.end(), fds.begin(), fds.end());
        m_wanted.insert(m_wanted.end(), wanted.begin(), wanted.end());
        m_wake.notify_one();
        return;
      }
    }
    for (int fd : fds) ::close(fd);  // no thread (at exit, in a forked child)
  }

  // A nameless file made ready in dir (write-only, no data), or -1.
  int takeSpare(const std::string& dir) {
    if (g_forkedChild) return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [folder, fds] : m_spares) {
      if (folder != dir || fds.empty()) continue;
      const int fd = fds.back();
      fds.pop_back();
      return fd;
    }
    return -1;
  }

  size_t spareCount(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [folder, fds] : m_spares)
      if (folder == dir) return fds.size();
    return 0;
  }

  // Everything handed over so far is done.
  void drain() {
    if (g_forkedChild) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_thread.joinable() || (m_fds.empty() && m_wanted.empty() && !m_busy); });
  }

  // At exit: what was handed over is done, the thread ends and the prepared
  // files are closed; later descriptors are closed at once.
  void stop() {
    if (g_forkedChild) return;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopped = true;
      m_wake.notify_one();
    }
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& [folder, fds] : m_spares)
      for (int fd : fds) ::close(fd);
    m_spares.clear();
  }

  // One for the process, never destroyed (writes may come from the
  // destructors of other objects at exit): stop() ends its thread.
  static FileWorker& instance() {
    static FileWorker* w = new FileWorker;
    return *w;
  }

 private:
  bool ensureThread() {  // m_mutex held
    if (m_thread.joinable()) return true;
    try {
      m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      return false;
    }
    ::pthread_atfork(nullptr, nullptr, [] { g_forkedChild = true; });
    std::atexit([] { instance().stop(); });
    return true;
  }

  // The prepared files of dir (m_mutex held); the folder longest without a
  // batch gives its place up when there are too many.
  std::vector<int>& sparesOf(const std::string& dir) {
    for (auto it = m_spares.begin(); it != m_spares.end(); ++it) {
      if (it->first != dir) continue;
      std::rotate(m_spares.begin(), it, it + 1);  // most recent first
      return m_spares.front().second;
    }
    if (m_spares.size() >= kMaxFolders) {
      for (int fd : m_spares.back().second) ::close(fd);
      m_spares.pop_back();
    }
    m_spares.insert(m_spares.begin(), {dir, {}});
    return m_spares.front().second;
  }

  void run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_stopped || !m_fds.empty() || !m_wanted.empty(); });
      if (m_fds.empty() && m_wanted.empty()) return;  // stopped, nothing left
      std::vector<int> fds;
      fds.swap(m_fds);
      std::vector<std::pair<std::string, size_t>> wanted;
      wanted.swap(m_wanted);
      m_busy = true;
      lock.unlock();
      for (int fd : fds) ::close(fd);
      for (const auto& [dir, count] : wanted) {
        lock.lock();
        if (m_stopped || std::find(m_noSpares.begin(), m_noSpares.end(), dir) != m_noSpares.end()) {
          lock.unlock();
          continue;
        }
        const size_t have = sparesOf(dir).size();
        lock.unlock();
        std::vector<int> made;
        for (size_t n = have; n < std::min(count, kMaxSpares); ++n) {
          const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
          if (fd < 0) {
            // No nameless files here (the file system, the kernel, the
            // folder gone): the temporaries are made as named files.
            if (errno != ENOSPC && errno != EDQUOT && errno != EMFILE && errno != ENFILE) {
              lock.lock();
              m_noSpares.push_back(dir);
              lock.unlock();
            }
            break;
          }
          made.push_back(fd);
        }
        lock.lock();
        std::vector<int>& spares = sparesOf(dir);
        spares.insert(spares.end(), made.begin(), made.end());
        lock.unlock();
      }
      lock.lock();
      m_busy = false;
      m_idle.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  std::vector<int> m_fds;
  std::vector<std::pair<std::string, size_t>> m_wanted;
  std::vector<std::pair<std::string, std::vector<int>>> m_spares;  // most recent folder first
  std::vector<std::string> m_noSpares;
  bool m_busy = false;
  bool m_stopped = false;
  std::thread m_thread;
};

thread_local FolderSyncBatch* t_folderBatch = nullptr;
std::atomic<long long> g_folderSyncs{0};

// A rename or a new name reaches the disk with the folder's entry: a power cut
// cannot undo it after success was reported.
void syncFolder(const fs::path& dir) {
  ++g_folderSyncs;
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}
}  // namespace

FolderSyncBatch::FolderSyncBatch() : m_joined(t_folderBatch != nullptr) {
  if (!m_joined) t_folderBatch = this;
}

FolderSyncBatch::~FolderSyncBatch() { finish(); }

void FolderSyncBatch::add(const fs::path& dir) {
  if (std::find(m_folders.begin(), m_folders.end(), dir) == m_folders.end()) m_folders.push_back(dir);
}

void FolderSyncBatch::finish() {
  if (m_joined || m_finished) return;
  m_finished = true;
  if (t_folderBatch == this) t_folderBatch = nullptr;
  for (const fs::path& dir : m_folders) syncFolder(dir);
  // The next batch finds a nameless file ready for each file written here.
  std::vector<std::pair<std::string, size_t>> wanted;
  for (const fs::path& dir : m_written) {
    const std::string folder = dir.string();
    auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == folder; });
    if (it == wanted.end()) {
      wanted.emplace_back(folder, 1);
    } else {
      ++it->second;
    }
  }
  FileWorker::instance().handOver(m_replaced, wanted);
  m_folders.clear();
  m_replaced.clear();
  m_written.clear();
}

void FolderSyncBatch::replaced(int fd) { m_replaced.push_back(fd); }

void FolderSyncBatch::written(const fs::path& dir) { m_written.push_back(dir); }

FolderSyncBatch::Suspend::Suspend() : m_open(t_folderBatch) { t_folderBatch = nullptr; }

FolderSyncBatch::Suspend::~Suspend() { t_folderBatch = m_open; }

long long folderSyncCount() { return g_folderSyncs; }

void waitForReplacedFiles() { FileWorker::instance().drain(); }

size_t preparedTemporaries(const fs::path& dir) { return FileWorker::instance().spareCount(dir.string()); }

namespace {
// A name in dir changed: flushed now, or by the open batch before its writes
// are reported.
void folderWritten(const fs::path& dir) {
  if (t_folderBatch) {
    t_folderBatch->add(dir);
  } else {
    syncFolder(dir);
  }
}

// fd: the file a rename just replaced, still open; closed once nothing waits
// for that any more (after the open batch's folder flushes: its closing would
// only slow them down).
void releaseReplaced(int fd) {
  if (t_folderBatch) {
    t_folderBatch->replaced(fd);
  } else {
    FileWorker::instance().handOver({fd}, {});
  }
}

// A whole file written in dir: the open batch prepares as many nameless files
// there for the next one.
void wholeFileWritten(const fs::path& dir) {
  if (t_folderBatch) t_folderBatch->written(dir);
}
}  // namespace

namespace {
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    size_t chunk = left;
    if (g_faultAfter >= 0) {
      if (g_faultAfter == 0) {
        errno = g_faultErr;
        return false;
      }
      chunk = std::min(chunk, static_cast<size_t>(g_faultAfter));
    }
    ssize_t n = ::write(fd, p, chunk);
    if (n > 0 && g_faultAfter >= 0) g_faultAfter -= n;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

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

// Writes bytes to a new temporary file of path's own naming beside it,
// flushed to disk; 0 and *tmp on success, else the errno with no temporary
// left.
int writeTemporary(const fs::path& dir, const fs::path& path, std::string_view bytes, fs::path* tmp) {
  std::error_code ec;
  // A name of its own per write, so two writers never share one.
  std::string tmpName = (dir / (path.filename().string() + std::string(kTempInfix))).string();
  const size_t suffixAt = tmpName.size();
  tmpName.append(kTempSuffixLength, '0');
  if (int fd = FileWorker::instance().takeSpare(dir.string()); fd >= 0) {
    // A nameless file made ready beforehand: written, given a temporary name
    // (a kill before that leaves nothing), then flushed with its name.
    ::fchmod(fd, 0644);
    if (!writeAll(fd, bytes)) {
      const int err = errno;
      ::close(fd);
      return err;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    int linked = -1;
    for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
      uint64_t r = nextTempBits();
      for (size_t i = 0; i < kTempSuffixLength; ++i, r /= 62) tmpName[suffixAt + i] = kTempLetters[r % 62];
      linked = ::linkat(AT_FDCWD, self, AT_FDCWD, tmpName.c_str(), AT_SYMLINK_FOLLOW);
      if (linked != 0 && errno != EEXIST) break;
    }
    if (linked == 0) {
      *tmp = tmpName;
      // One flush for the data and the inode's link count: a file system
      // without a journal writes the count only with the inode.
      if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        fs::remove(*tmp, ec);
        return err;
      }
      if (::close(fd) != 0) {
        const int err = errno;
        fs::remove(*tmp, ec);
        return err;
      }
      return 0;
    }
    ::close(fd);  // no link through /proc here: a named temporary instead
  }
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    uint64_t r = nextTempBits();
    for (size_t i = 0; i < kTempSuffixLength; ++i, r /= 62) tmpName[suffixAt + i] = kTempLetters[r % 62];
    fd = ::open(tmpName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  *tmp = tmpName;
  ::fchmod(fd, 0644);
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    fs::remove(*tmp, ec);
    return err;
  }
  if (::close(fd) != 0) {
    int err = errno;
    fs::remove(*tmp, ec);
    return err;
  }
  return 0;
}
}  // namespace

namespace {
// Whether the file open as fd already holds exactly these bytes, on the disk:
// then writing it again would only cost a temporary, its flushes and a
// rename. A read-only file never counts (its replacement clears the bit), nor
// does one that cannot be read through or flushed.
bool holdsOnDisk(int fd, std::string_view bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return false;
  if (st.st_size < 0 || static_cast<uintmax_t>(st.st_size) != bytes.size()) return false;
  char buf[65536];
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::pread(fd, buf, std::min(sizeof buf, bytes.size() - at), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || std::memcmp(buf, bytes.data() + at, static_cast<size_t>(n)) != 0) return false;
    at += static_cast<size_t>(n);
  }
  // The same bytes may still wait in memory (a writer that did not flush):
  // success means they are on the disk, as after a write. A clean file costs
  // no disk request here.
  return ::fdatasync(fd) == 0;
}
}  // namespace

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The file as it is, open until it has been replaced. A file that exists
  // but cannot be read may hold records the program could not load: it is
  // never written over. The old version is closed after the rename, off the
  // writer's wait (releaseReplaced).
  int old = openToRead(path);
  if (old == kNotAFile || (old < 0 && errno != ENOENT && errno != ENOTDIR))
    return path.filename().string() + "（読み込めないため、書き込みません）";
  if (old >= 0 && isKeptUnwritten(old)) {
    ::close(old);
    return path.filename().string() + "（元のファイルを残せなかったため、書き込みません）";
  }
  // A file that already holds these bytes stays as it is (a table that a run
  // did not change). The next batch still finds a temporary ready for it.
  if (old >= 0 && holdsOnDisk(old, bytes)) {
    ::close(old);
    wholeFileWritten(dir);
    return {};
  }
  fs::path tmp;
  int err = writeTemporary(dir, path, bytes, &tmp);
  if (err == ENOENT && path.has_parent_path()) {  // the folder is missing
    fs::create_directories(dir, ec);
    err = writeTemporary(dir, path, bytes, &tmp);
  }
  if (err == 0 && old >= 0) {
    // Files copied from read-only media keep the read-only bit; only that bit
    // of a readable file is cleared (as clearReadOnly).
    struct stat st {};
    if (::fstat(old, &st) == 0 && (st.st_mode & S_IRUSR) && !(st.st_mode & S_IWUSR))
      ::fchmod(old, (st.st_mode & 07777) | S_IWUSR);
  }
  if (err == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    if (old >= 0 && (err == EBUSY || err == EACCES || err == EPERM)) {
      // A file system that refuses to replace a file that is open (a network
      // share): once more without the old version held.
      ::close(old);
      old = -1;
      err = std::rename(tmp.c_str(), path.c_str()) != 0 ? errno : 0;
    }
    if (err != 0) fs::remove(tmp, ec);
  }
  if (err != 0) {
    if (old >= 0) ::close(old);
    return fileFailure(path, err);
  }
  folderWritten(dir);
  wholeFileWritten(dir);
  if (old >= 0) releaseReplaced(old);
  return {};
}

namespace {
enum class NewFile { Made, There, Failed };
// A missing file made with its first bytes in one step: written whole to a
// temporary file and given its name only if the name is still free, so a kill
// never leaves an empty or half-written file, and a file another writer made
// in the meantime is never replaced (There: append to it instead).
NewFile makeNewFile(const fs::path& path, std::string_view bytes, std::string* error) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::path tmp;
  if (const int err = writeTemporary(dir, path, bytes, &tmp); err != 0) {
    *error = fileFailure(path, err);
    return NewFile::Failed;
  }
  std::error_code ec;
  NewFile made = NewFile::Made;
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    // Folders without RENAME_NOREPLACE: a hard link refuses a taken name too.
    // Where neither works, the ordinary append creates the file.
    if (errno == EEXIST || ::link(tmp.c_str(), path.c_str()) != 0) made = NewFile::There;
    fs::remove(tmp, ec);
  }
  if (made == NewFile::Made) folderWritten(dir);
  return made;
}
}  // namespace

std::string appendToFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  // Nearly every append goes to a file that is there: it is opened first, and
  // the folder and the read-only bit are looked at when that fails.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    clearReadOnly(path);
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  if (fd < 0 && errno == ENOENT) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!bytes.empty()) {
      std::string error;
      const NewFile made = makeNewFile(path, bytes, &error);
      if (made != NewFile::There) return error;
    }
    clearReadOnly(path);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  if (fd < 0) return fileFailure(path, errno);
  struct stat st {};
  const off_t oldSize = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  // A read-only file that could be opened anyway (the owner is root) loses
  // its read-only bit all the same, as clearReadOnly.
  if (oldSize >= 0 && (st.st_mode & S_IRUSR) && !(st.st_mode & S_IWUSR)) ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
  bool ok = writeAll(fd, bytes);
  int err = errno;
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
      std::error_code tec;
      fs::resize_file(path, static_cast<uintmax_t>(oldSize), tec);
    }
  }
  return ok ? std::string() : fileFailure(path, err);
}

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
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (equalNoCaseAscii(it->path().filename().string(), name)) return it->path();
  }
  return exact;
}

std::string ensureRecordFile(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return {};
  return appendToFile(path, "");
}

std::vector<std::string> listFolder(const fs::path& dir, const std::function<bool(std::string_view)>& match,
                                    bool* listed) {
  std::vector<std::string> names;
  // Read with the plain directory calls: a history folder holds thousands of
  // day files, and only the names are needed.
  DIR* d = ::opendir(dir.c_str());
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

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    std::string_view line = bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? bytes.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

std::string ensureFolder(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return {};
  fs::create_directories(dir, ec);
  return ec ? fileFailure(dir, ec.value()) : std::string();
}

void clearReadOnly(const fs::path& path) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return;
  // Only the read-only bit of a readable file: a file its owner may not even
  // read is someone's deliberate choice and stays as it is.
  const fs::perms p = st.permissions();
  if ((p & fs::perms::owner_read) != fs::perms::none && (p & fs::perms::owner_write) == fs::perms::none)
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace yomi
