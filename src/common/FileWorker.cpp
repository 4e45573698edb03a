#include "common/FileWorker.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "common/FileSeams.h"

namespace yomi {

namespace {
// The old versions of replaced files are closed on a thread of their own:
// the last close of a file that a rename replaced frees its blocks
// (truncation, and on a disk mounted with discard a command to the device),
// which nothing reported waits for.
// In a child forked after the thread started there is no such thread: files
// are closed at once there.
bool g_forkedChild = false;

class FileWorker {
 public:
  // Takes fds over: they are closed soon, here or on the thread.
  void handOver(const std::vector<int>& fds) {
    if (fds.empty()) return;
    if (!g_forkedChild) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_stopped && ensureThread()) {
        m_fds.insert(m_fds.end(), fds.begin(), fds.end());
        m_wake.notify_one();
        return;
      }
    }
    for (int fd : fds) ::close(fd);  // no thread (at exit, in a forked child)
  }

  // Everything handed over so far is done.
  void drain() {
    if (g_forkedChild) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_thread.joinable() || (m_fds.empty() && !m_busy); });
  }

  // At exit: what was handed over is done and the thread ends; later
  // descriptors are closed at once.
  void stop() {
    if (g_forkedChild) return;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopped = true;
      m_wake.notify_one();
    }
    if (m_thread.joinable()) m_thread.join();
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

  void run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_stopped || !m_fds.empty(); });
      if (m_fds.empty()) return;  // stopped, nothing left
      std::vector<int> fds;
      fds.swap(m_fds);
      m_busy = true;
      lock.unlock();
      for (int fd : fds) ::close(fd);
      lock.lock();
      m_busy = false;
      m_idle.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  std::vector<int> m_fds;
  bool m_busy = false;
  bool m_stopped = false;
  std::thread m_thread;
};

}  // namespace

void handOverToFileWorker(const std::vector<int>& fds) { FileWorker::instance().handOver(fds); }

void fileseams::waitForReplacedFiles() { FileWorker::instance().drain(); }

}  // namespace yomi
