#pragma once
// File access shared by every record and text file of the program.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

namespace fs = std::filesystem;

// "<file name>（<reason in Japanese>）" for a failed access with errno err:
// one line of the messages that name the files that could not be written.
std::string fileFailure(const fs::path& path, int err);
// The same for a file that could not be read.
std::string readFailure(const fs::path& path, int err);

// writeWholeFile (and appendToFile for a new file) writes "<name>.tmp" + six
// letters or digits beside the file first (a name of its own per write).
inline constexpr std::string_view kTempInfix = ".tmp";
inline constexpr size_t kTempSuffixLength = 6;
// Whether name is such a temporary file of base (base's letter case ignored).
bool isTempFileName(std::string_view name, std::string_view base);

// A file read whole: missing, read, or there but unreadable (no permission,
// an I/O error part-way, a FIFO or a device in its place, which is never
// read: it could block or never end), which is not the same as missing: such
// a file is never written over.
enum class ReadStatus { Missing, Read, Unreadable };
struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;   // Read: the whole file
  std::string reason;  // Unreadable: readFailure() of the cause
};
FileRead readFile(const fs::path& path);
// The file exists but cannot be opened for reading.
bool isUnreadable(const fs::path& path);

// Tests only: every write of this process fails with errno err once
// failAfterBytes more bytes are written (-1: no fault).
void injectWriteFault(long long failAfterBytes, int err);

// ASCII letters compared without regard to case.
bool equalNoCaseAscii(std::string_view a, std::string_view b);

// Keeps a copy of a file's bytes (a damaged file, before the program writes
// over it) as backup: written whole, then read back. kept: the backup holds
// exactly the bytes; writeError: the message of a failed write, else "".
struct Backup {
  bool kept = false;
  std::string writeError;
};
Backup keepBackup(const fs::path& backup, std::string_view bytes);

// For a damaged file whose bytes could not be kept elsewhere: writeWholeFile
// does not write over it for the rest of the program run, as over a file it
// cannot read.
void keepUnwritten(const fs::path& path);

// Whole file as bytes; a missing or unreadable file reads as "" (the record
// files read a missing file as empty; see readFile for the difference).
std::string readWholeFile(const fs::path& path);
// nullopt when the file is missing or cannot be read.
std::optional<std::string> readFileIfExists(const fs::path& path);

// Writes the whole file through a temporary file in the same folder, flushed to
// disk and renamed over the old one (the folder flushed too): a crash or a
// full disk leaves either the old file or the new one, never half of one. A
// file that exists but cannot be read is not written over; one that already
// holds exactly these bytes is left as it is (flushed if they were not yet on
// the disk). Returns "" on success, else a message naming the file and the
// cause.
std::string writeWholeFile(const fs::path& path, std::string_view bytes);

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
  void add(const fs::path& dir);  // writeWholeFile's side
  void replaced(int fd);          // writeWholeFile's side: released after finish()
  void written(const fs::path& dir);  // writeWholeFile's side: prepares for the next batch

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
  std::vector<fs::path> m_folders;
  std::vector<int> m_replaced;  // old versions of renamed-over files, still open
  std::vector<fs::path> m_written;  // the folder of each whole file written
};
// Tests only: the folder flushes this process made so far.
long long folderSyncCount();

// writeWholeFile leaves the release of a replaced file's old version (its
// blocks freed when the last handle closes) to a thread of its own, and after
// a batch that thread makes nameless files ready in its folders, which the
// next batch's writes take as their temporaries (no new inode on the
// writer's wait). Waits until that work, handed over so far, is done: for
// benchmarks, so that it is not measured with what follows, and for tests.
void waitForReplacedFiles();
// Tests only: the nameless files ready in dir.
size_t preparedTemporaries(const fs::path& dir);

// Appends bytes (a code page 932 line with its CR LF) to a file, creating the
// file and its folder when missing and clearing a read-only bit first. A
// missing file appears with its first bytes in one step (never empty or half
// written; a file made meanwhile by another writer is appended to, not
// replaced); empty bytes just create it empty. An append that cannot be
// written whole is taken back (the file keeps its old length); a written one
// is flushed to the disk before success is reported. Returns "" on success,
// else a message.
std::string appendToFile(const fs::path& path, std::string_view bytes);

// The file in dir whose name equals name without regard to ASCII letter case;
// the exact name wins. Returns dir / name when no such file exists, so callers
// create new files under the program's own spelling.
fs::path findFileNoCase(const fs::path& dir, std::string_view name);

// Splits text file bytes into lines at LF, dropping a CR before it; a last
// line without its LF is kept. The views point into `bytes`.
std::vector<std::string_view> splitLines(std::string_view bytes);

// Creates a folder (and its parents) when it is not there; "" on success, else
// a message naming the folder.
std::string ensureFolder(const fs::path& dir);

// Creates a record file empty when it is missing, as a window that opens it
// for reading and writing does; an existing file is left as it is. Returns ""
// on success, else a message naming the file.
std::string ensureRecordFile(const fs::path& path);

// Names (not paths) of the regular files in dir that match, in name order
// with ASCII letter case ignored (the exact spelling breaks ties). A missing
// or unreadable folder gives no names; *listed (when given) tells whether the
// folder could be listed.
std::vector<std::string> listFolder(const fs::path& dir, const std::function<bool(std::string_view name)>& match,
                                    bool* listed = nullptr);

// Makes a file writable for its owner when it exists (files copied from
// read-only media keep the read-only bit).
void clearReadOnly(const fs::path& path);

}  // namespace yomi
