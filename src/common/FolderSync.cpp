#include "common/FolderSync.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

#include "common/FileSeams.h"
#include "common/FileWorker.h"

namespace yomi {

namespace fs = std::filesystem;

namespace {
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
  handOverToFileWorker(m_replaced);
  m_folders.clear();
  m_replaced.clear();
}

void FolderSyncBatch::replaced(int fd) { m_replaced.push_back(fd); }

FolderSyncBatch::Suspend::Suspend() : m_open(t_folderBatch) { t_folderBatch = nullptr; }

FolderSyncBatch::Suspend::~Suspend() { t_folderBatch = m_open; }

long long fileseams::folderSyncCount() { return g_folderSyncs; }

void folderWritten(const fs::path& dir) {
  if (t_folderBatch) {
    t_folderBatch->add(dir);
  } else {
    syncFolder(dir);
  }
}

void releaseReplaced(int fd) {
  if (t_folderBatch) {
    t_folderBatch->replaced(fd);
  } else {
    handOverToFileWorker({fd});
  }
}

}  // namespace yomi
