#pragma once
// Flushing a folder's entries to the disk after a file in it was given a new
// name, at once or once per folder for a batch of writes.
#include <sys/types.h>
#include <vector>

namespace yomi {

// While one is open on this thread, writeWholeFile leaves the flush of the
// folder entry (which makes its rename survive a power cut) to it, and
// finish() flushes each folder written to once: for a run of writes that is
// reported as one, so that N files in a folder cost one folder flush instead
// of N. The writes' success must not be reported before finish() (the
// destructor calls it). A folder that cannot be flushed is not reported, as
// with an immediate flush: the files are in place. A batch opened while
// another is open joins it (the outer one flushes, and its owner reports).
class FolderSyncBatch {
 public:
  FolderSyncBatch();
  ~FolderSyncBatch();
  FolderSyncBatch(const FolderSyncBatch&) = delete;
  FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
  void finish();
  void add(int dir);                           // writeWholeFile's side: the folder, open
  void replaced(int fd);                       // writeWholeFile's side: released after finish()

  // While one lives, writes flush their folder at once again: for the steps
  // in a batch that show windows or wait for the user, whose own writes are
  // reported on their own.
  class Suspend {
   public:
    Suspend();
    ~Suspend();
    Suspend(const Suspend&) = delete;
    Suspend& operator=(const Suspend&) = delete;

   private:
    FolderSyncBatch* m_open;
  };

 private:
  bool m_joined;  // another batch was open: it flushes
  bool m_finished = false;
  struct Folder {
    dev_t dev;
    ino_t ino;
    int fd;  // open to be flushed; -1 when it could not be opened
  };
  std::vector<Folder> m_folders;
  std::vector<int> m_replaced;  // old versions of renamed-over files, still open
};

// The writers' side, each through the batch open on this thread if any.
// A name in the folder open as dir changed: flushed now, or by the open
// batch before its writes are reported.
void folderWritten(int dir);
// fd: the file a rename just replaced, still open; closed once nothing waits
// for that any more (after the open batch's folder flushes: its closing would
// only slow them down).
void releaseReplaced(int fd);

}  // namespace yomi
