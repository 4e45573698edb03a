#include "common/FolderSync.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <utility>

#include "common/FileSeams.h"
#include "common/FileWorker.h"

namespace yomi {

namespace {
thread_local FolderSyncBatch* t_folderBatch = nullptr;
std::atomic<long long> g_folderSyncs{0};

// dir: the folder as the writer found it (O_PATH will do), so the flush
// reaches the folder the name changed in, whatever its path names by now.
int openToFlush(int dir) { return ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// A rename or a new name reaches the disk with the folder's entry: a power cut
// cannot undo it after success was reported.
void syncFolder(int dfd) {
  ++g_folderSyncs;
  if (dfd >= 0) ::fsync(dfd);
}
}  // namespace

FolderSyncBatch::FolderSyncBatch() : m_joined(t_folderBatch != nullptr) {
  if (!m_joined) t_folderBatch = this;
}

FolderSyncBatch::~FolderSyncBatch() { finish(); }

void FolderSyncBatch::add(int dir) {
  struct stat st {};
  if (::fstat(dir, &st) != 0) return;
  for (const Folder& f : m_folders)
    if (f.dev == st.st_dev && f.ino == st.st_ino) return;
  m_folders.push_back({st.st_dev, st.st_ino, openToFlush(dir)});
}

void FolderSyncBatch::finish() {
  if (m_joined || m_finished) return;
  m_finished = true;
  if (t_folderBatch == this) t_folderBatch = nullptr;
  for (const Folder& f : m_folders) {
    syncFolder(f.fd);
    if (f.fd >= 0) ::close(f.fd);
  }
  handOverToFileWorker(m_replaced);
  m_folders.clear();
  m_replaced.clear();
}

void FolderSyncBatch::replaced(int fd) { m_replaced.push_back(fd); }

FolderSyncBatch::Suspend::Suspend() : m_open(t_folderBatch) { t_folderBatch = nullptr; }

FolderSyncBatch::Suspend::~Suspend() { t_folderBatch = m_open; }

long long fileseams::folderSyncCount() { return g_folderSyncs; }

void folderWritten(int dir) {
  if (t_folderBatch) {
    t_folderBatch->add(dir);
  } else {
    const int dfd = openToFlush(dir);
    syncFolder(dfd);
    if (dfd >= 0) ::close(dfd);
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
