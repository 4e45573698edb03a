#include "common/FileWorker.h"

#include <algorithm>
#include <condition_variable>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "common/FileSeams.h"

namespace yomi {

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
  [[nodiscard]] bool ensureThread() {  // m_mutex held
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

}  // namespace

void handOverToFileWorker(const std::vector<int>& fds, const std::vector<std::pair<std::string, size_t>>& wanted) {
  FileWorker::instance().handOver(fds, wanted);
}

int takePreparedTemporary(const std::string& dir) { return FileWorker::instance().takeSpare(dir); }

void fileseams::waitForReplacedFiles() { FileWorker::instance().drain(); }

size_t fileseams::preparedTemporaries(const std::filesystem::path& dir) {
  return FileWorker::instance().spareCount(dir.string());
}

}  // namespace yomi
