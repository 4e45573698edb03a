// Records under faults: a full disk or an I/O error at every byte of a write,
// unreadable files, a settings backup that cannot be kept, damaged numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempFolderTest.h"
#include "common/Append.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/FileSeams.h"
#include "common/FolderList.h"
#include "common/FolderSync.h"
#include "common/Format.h"
#include "common/LaunchLog.h"
#include "common/Settings.h"
#include "common/TempFiles.h"
#include "common/TextLines.h"
#include "common/TimeFile.h"
#include "common/WholeFile.h"
#include "common/Writable.h"
#include "main/RecordLoad.h"
#include "RecordDamage.h"
#include "results/HistoryScan.h"

namespace yomi {
namespace {

namespace fs = std::filesystem;

class FileFaults : public TempFolderTest {
 protected:
  void TearDown() override {
    fileseams::injectWriteFault(-1, 0);
    TempFolderTest::TearDown();
  }
  std::vector<std::string> names() { return listFolder(dir, nullptr); }
};

TEST_F(FileFaults, AnAppendThatFailsAnywhereLeavesTheFileAsItWas) {
  const fs::path f = dir / "QV全履歴" / "20261201.log";
  const std::string first = "first line\r\n", second = "second, longer line of the day\r\n";
  ASSERT_EQ(appendToFile(f, first), "");
  for (int err : {ENOSPC, EIO}) {
    for (size_t at = 0; at < second.size(); ++at) {
      fileseams::injectWriteFault(static_cast<long long>(at), err);
      EXPECT_NE(appendToFile(f, second), "") << at;
      fileseams::injectWriteFault(-1, 0);
      ASSERT_EQ(readWholeFile(f), first) << "torn at byte " << at;
    }
  }
  // Space again: the next line follows a whole one.
  EXPECT_EQ(appendToFile(f, second), "");
  EXPECT_EQ(readWholeFile(f), first + second);
}

TEST_F(FileFaults, ANewDayFileAppearsWithItsFirstLineOrNotAtAll) {
  const fs::path f = dir / "QV全履歴" / "261214t.txt";
  const std::string line = "first line of the day\r\n", next = "second\r\n";
  for (int err : {ENOSPC, EIO}) {
    for (size_t at = 0; at < line.size(); ++at) {
      fileseams::injectWriteFault(static_cast<long long>(at), err);
      EXPECT_EQ(appendToFile(f, line), fileFailure(f, err)) << at;
      fileseams::injectWriteFault(-1, 0);
      ASSERT_FALSE(fs::exists(f)) << "made at byte " << at;
      ASSERT_TRUE(listFolder(f.parent_path(), nullptr).empty()) << "temporary left at byte " << at;
    }
  }
  ASSERT_EQ(appendToFile(f, line), "");
  ASSERT_EQ(appendToFile(f, next), "");
  EXPECT_EQ(readWholeFile(f), line + next);
  EXPECT_EQ(listFolder(f.parent_path(), nullptr), std::vector<std::string>{"261214t.txt"});
  // Creating a record file empty still makes an empty file.
  ASSERT_EQ(ensureRecordFile(dir / "pastK.Log"), "");
  EXPECT_EQ(readFile(dir / "pastK.Log").status, ReadStatus::Read);
}

TEST_F(FileFaults, WritersMakingOneNewFileAtOnceKeepEveryLine) {
  // Each writer finds the file missing and makes it; the ones that lose the
  // race must append to the winner's file, not replace it.
  constexpr int kWriters = 4;
  for (int round = 0; round < 20; ++round) {
    const fs::path f = dir / ("day" + std::to_string(round) + ".txt");
    std::atomic<int> ready{0};
    std::vector<std::thread> writers;
    std::string results[kWriters];
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        ++ready;
        while (ready < kWriters) std::this_thread::yield();
        results[w] = appendToFile(f, "line " + std::to_string(w) + "\r\n");
      });
    }
    for (std::thread& t : writers) t.join();
    const std::string text = readWholeFile(f);
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<std::string> sorted(lines.begin(), lines.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3"})) << round;
    for (const std::string& r : results) EXPECT_EQ(r, "");
  }
  EXPECT_EQ(names().size(), 20u);  // no temporary left
}

TEST_F(FileFaults, AWholeFileWriteThatFailsAnywhereKeepsTheOldFileAndNoTemporary) {
  const fs::path f = dir / "TimeKHJK.log";
  const std::string before(300, 'a'), after(500, 'b');
  ASSERT_EQ(writeWholeFile(f, before), "");
  for (size_t at = 0; at < after.size(); at += 7) {
    fileseams::injectWriteFault(static_cast<long long>(at), ENOSPC);
    EXPECT_EQ(writeWholeFile(f, after), "TimeKHJK.log（ディスクに空きがありません）") << at;
    fileseams::injectWriteFault(-1, 0);
    ASSERT_EQ(readWholeFile(f), before) << at;
    ASSERT_EQ(names(), std::vector<std::string>{"TimeKHJK.log"}) << at;
  }
  EXPECT_EQ(writeWholeFile(f, after), "");
  EXPECT_EQ(readWholeFile(f), after);
}

TEST_F(FileFaults, FolderFlushesOncePerFolderInABatchAndAtOnceOtherwise) {
  const fs::path sub = dir / "sub";
  auto flushes = [start = fileseams::folderSyncCount()] { return fileseams::folderSyncCount() - start; };
  ASSERT_EQ(writeWholeFile(dir / "a.log", "1"), "");
  EXPECT_EQ(flushes(), 1);  // no batch: at once
  {
    FolderSyncBatch batch;
    ASSERT_EQ(writeWholeFile(dir / "a.log", "2"), "");
    ASSERT_EQ(writeWholeFile(dir / "b.log", "2"), "");
    {
      FolderSyncBatch inner;  // joins: the outer batch flushes
      ASSERT_EQ(writeWholeFile(sub / "c.log", "2"), "");
      inner.finish();
      EXPECT_EQ(flushes(), 1);
      FolderSyncBatch::Suspend window;  // a window's own write flushes at once
      ASSERT_EQ(writeWholeFile(dir / "d.log", "2"), "");
      EXPECT_EQ(flushes(), 2);
    }
    EXPECT_EQ(readWholeFile(dir / "b.log"), "2");  // in place before the flush
    batch.finish();
    EXPECT_EQ(flushes(), 4);  // dir and sub, once each
    ASSERT_EQ(writeWholeFile(dir / "a.log", "3"), "");
    EXPECT_EQ(flushes(), 5);  // after finish(): at once again
  }
  EXPECT_EQ(flushes(), 5);
}

// A damaged file whose bytes could not be copied is not written over until a
// later load copies them; naming it at every load changes nothing.
TEST_F(FileFaults, AFileKeptUnwrittenIsFreedByALaterCopy) {
  const fs::path a = dir / "TimeKHJK.log";
  ASSERT_EQ(writeWholeFile(a, "damaged"), "");
  setKeptUnwritten(a, true);
  setKeptUnwritten(a, true);
  EXPECT_NE(writeWholeFile(a, "new"), "");
  EXPECT_EQ(readWholeFile(a), "damaged");
  setKeptUnwritten(a, false);
  EXPECT_EQ(writeWholeFile(a, "new"), "");
  EXPECT_EQ(readWholeFile(a), "new");
}

TEST_F(FileFaults, AFileThatAlreadyHoldsTheBytesIsLeftAsItIs) {
  const std::string bytes(70000, 'r');  // beyond one read of the comparison
  std::string lastDiffers = bytes;
  lastDiffers.back() = 's';
  struct Case {
    const char* what;
    std::string written;
    bool readOnly;
    bool replaced;
  } cases[] = {
      {"the same bytes", bytes, false, false},
      {"the same size, the last byte other", lastDiffers, false, true},
      {"one byte more", bytes + "r", false, true},
      {"the same bytes in a read-only file (the bit is cleared)", bytes, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path f = dir / "PoorKHJK.log";
    fs::remove(f);
    ASSERT_EQ(writeWholeFile(f, bytes), "");
    if (c.readOnly) fs::permissions(f, fs::perms::owner_write, fs::perm_options::remove);
    struct stat before {};
    ASSERT_EQ(::stat(f.c_str(), &before), 0);
    const long long flushes = fileseams::folderSyncCount();
    ASSERT_EQ(writeWholeFile(f, c.written), "");
    struct stat after {};
    ASSERT_EQ(::stat(f.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    EXPECT_EQ(fileseams::folderSyncCount() - flushes, c.replaced ? 1 : 0);
    EXPECT_EQ(readWholeFile(f), c.written);
    EXPECT_TRUE((fs::status(f).permissions() & fs::perms::owner_write) != fs::perms::none);
    EXPECT_EQ(names(), std::vector<std::string>{"PoorKHJK.log"});
  }
}

// Open descriptors of this process.
size_t openFiles() {
  size_t n = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += e.path().filename() != "." ? 1 : 0;
  return n;
}

TEST_F(FileFaults, BackgroundWorkOfBatchesLeaksNoFileAndLeavesNoTemporary) {
  const fs::path a = dir / "a.log", b = dir / "b.log";
  ASSERT_EQ(writeWholeFile(a, "a1"), "");
  ASSERT_EQ(writeWholeFile(b, "b1"), "");
  fileseams::waitForReplacedFiles();
  const size_t before = openFiles();
  auto settled = [&] {
    fileseams::waitForReplacedFiles();
    return openFiles();
  };
  ASSERT_EQ(writeWholeFile(a, "a2"), "");  // no batch: the old version is handed over at once
  EXPECT_EQ(settled(), before);
  {
    FolderSyncBatch batch;
    ASSERT_EQ(writeWholeFile(a, "a3"), "");
    ASSERT_EQ(writeWholeFile(b, "b3"), "");
    ASSERT_EQ(writeWholeFile(dir / "c.log", "c3"), "");  // new: nothing to hold
    EXPECT_EQ(readWholeFile(a), "a3");
    EXPECT_EQ(openFiles(), before + 3);  // the old a and b, and their folder, until the flush
  }
  EXPECT_EQ(settled(), before);
  {
    // The next batch: whole files, named as before; one that fails keeps the
    // old file and leaves no temporary.
    FolderSyncBatch batch;
    ASSERT_EQ(writeWholeFile(a, "a4"), "");
    ASSERT_EQ(writeWholeFile(b, std::string(70000, 'b')), "");
    fileseams::injectWriteFault(1, ENOSPC);
    EXPECT_EQ(writeWholeFile(a, "a5"), "a.log（ディスクに空きがありません）");
    fileseams::injectWriteFault(-1, 0);
  }
  EXPECT_EQ(settled(), before);
  EXPECT_EQ(readWholeFile(a), "a4");
  EXPECT_EQ(readWholeFile(b), std::string(70000, 'b'));
  EXPECT_EQ(fs::status(b).permissions(), fs::perms(0644));
  EXPECT_EQ(names(), (std::vector<std::string>{"a.log", "b.log", "c.log"}));
}

TEST_F(FileFaults, TemporaryNamesAreOwnAndUnique) {
  EXPECT_TRUE(isTempFileName("TimeKHJK.log.tmpAb12Z9", "TimeKHJK.log"));
  EXPECT_TRUE(isTempFileName("timekhjk.LOG.tmp000000", "TimeKHJK.log"));
  EXPECT_FALSE(isTempFileName("TimeKHJK.log.tmp12345", "TimeKHJK.log"));
  EXPECT_FALSE(isTempFileName("TimeKHJK.log.tmp12345-", "TimeKHJK.log"));
  EXPECT_FALSE(isTempFileName("TimeKHJK.log.tmpAb12Z9", "DtldKHJK.log"));
}

// Missing, read and unreadable are three answers; the unreadable one, which
// root never gets, has a case of its own so that root skips only that.
TEST_F(FileFaults, MissingAndReadAreTwoAnswers) {
  EXPECT_EQ(readFile(dir / "none.log").status, ReadStatus::Missing);
  std::ofstream(dir / "a.log") << "abc";
  const FileRead r = readFile(dir / "a.log");
  EXPECT_EQ(r.status, ReadStatus::Read);
  EXPECT_EQ(r.bytes, "abc");
}

TEST_F(FileFaults, UnreadableIsTheThirdAnswer) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  std::ofstream(dir / "a.log") << "abc";
  fs::permissions(dir / "a.log", fs::perms::none);
  const FileRead u = readFile(dir / "a.log");
  EXPECT_EQ(u.status, ReadStatus::Unreadable);
  EXPECT_EQ(u.reason, "a.log（読み込みが許可されていません）");
  // Never written over.
  EXPECT_NE(writeWholeFile(dir / "a.log", "new"), "");
  fs::permissions(dir / "a.log", fs::perms::owner_all);
  EXPECT_EQ(readWholeFile(dir / "a.log"), "abc");
}

TEST_F(FileFaults, DamagedSettingsWithoutABackupAreNotWrittenOver) {
  const std::string damaged = "\"x\"\r\n#TRUE\r\n";
  std::ofstream(dir / "ComQV.ymw", std::ios::binary) << damaged;
  // A folder in the backup's place: the copy cannot be written.
  fs::create_directories(dir / kSettingsBackupFile / "x");
  const SettingsLoad load = loadSettings(dir);
  EXPECT_GT(load.damagedLine, 0);
  EXPECT_FALSE(load.backupKept);
  EXPECT_TRUE(load.keepFile);
  EXPECT_EQ(readWholeFile(dir / "ComQV.ymw"), damaged);

  fs::remove_all(dir / kSettingsBackupFile);
  const SettingsLoad kept = loadSettings(dir);
  EXPECT_TRUE(kept.backupKept);
  EXPECT_FALSE(kept.keepFile);
  EXPECT_EQ(readWholeFile(dir / kSettingsBackupFile), damaged);
}

// Whether any temporary of the writers is left under a folder.
bool temporaryLeft(const fs::path& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string().find(kTempInfix) != std::string::npos) return true;
  return false;
}

// A record or settings file the user made a symbolic link (into a synced
// folder, say) stays that link: a save writes the file at the end of its
// chain, through a temporary beside that file. A link whose file cannot be
// written is named as any file that cannot be written, and left as it is.
TEST_F(FileFaults, SavesWriteTheFileALinkNamesAndKeepTheLink) {
  const fs::path home = dir / "home", synced = dir / "synced";
  TimeTable table{};
  TimeTblEmptyValues(table);
  table[0].Name = "saved";
  table[0].Total = 31.5f;
  Settings settings;
  settings.lngTop = 1234;
  const struct File {
    const char* name;
    std::string bytes;
    std::function<std::string()> save;
  } files[] = {
      {"TimeKHJK.log", encodeTimeTable(table), [&] { return saveTimeTable(home, 0, table); }},
      {kSettingsFile, settingsFileText(settings), [&] { return saveSettings(home, settings); }},
  };
  const std::string old = "old bytes";
  // make(link, name): makes the link (and the file it names, holding `old`,
  // when there is one) and answers that file.
  const struct Case {
    const char* what;
    std::function<fs::path(const fs::path&, const std::string&)> make;
    int err;  // 0: written through the link
  } cases[] = {
      {"absolute link",
       [&](const fs::path& link, const std::string& name) {
         EXPECT_EQ(test::putFile(synced / name, old), "");
         fs::create_symlink(synced / name, link);
         return synced / name;
       },
       0},
      {"relative link",
       [&](const fs::path& link, const std::string& name) {
         EXPECT_EQ(test::putFile(synced / name, old), "");
         fs::create_symlink(fs::path("..") / "synced" / name, link);
         return synced / name;
       },
       0},
      {"chain: a relative link to an absolute one",
       [&](const fs::path& link, const std::string& name) {
         EXPECT_EQ(test::putFile(synced / name, old), "");
         fs::create_symlink(synced / name, home / (name + ".next"));
         fs::create_symlink(name + ".next", link);
         return synced / name;
       },
       0},
      {"dangling link, its folder there",
       [&](const fs::path& link, const std::string& name) {
         fs::create_symlink(synced / ("new-" + name), link);
         return synced / ("new-" + name);
       },
       0},
      {"dangling link into a missing folder",
       [&](const fs::path& link, const std::string& name) {
         fs::create_symlink(synced / "gone" / name, link);
         return synced / "gone" / name;
       },
       ENOENT},
      {"link through a file where a folder belongs",
       [&](const fs::path& link, const std::string& name) {
         EXPECT_EQ(test::putFile(synced / "file", old), "");
         fs::create_symlink(synced / "file" / name, link);
         return synced / "file";
       },
       ENOTDIR},
      {"link into a read-only folder",
       [&](const fs::path& link, const std::string& name) {
         EXPECT_EQ(test::putFile(synced / name, old), "");
         fs::permissions(synced, fs::perms::owner_read | fs::perms::owner_exec);
         fs::create_symlink(synced / name, link);
         return synced / name;
       },
       EACCES},
  };
  for (const File& f : files) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.what);
      if (c.err == EACCES && ::geteuid() == 0) continue;  // permissions do not stop root
      std::error_code ec;
      if (fs::exists(synced)) fs::permissions(synced, fs::perms::owner_all);
      fs::remove_all(home);
      fs::remove_all(synced);
      fs::create_directories(home);
      fs::create_directories(synced);
      const fs::path link = home / f.name;
      const fs::path target = c.make(link, f.name);
      const fs::path linkText = fs::read_symlink(link);
      const bool targetWasThere = fs::exists(target);

      EXPECT_EQ(f.save(), c.err ? fileFailure(link, c.err) : "");
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link, ec), linkText);
      if (c.err == 0) {
        EXPECT_EQ(readWholeFile(target), f.bytes);
        // Saved again with the same bytes: left as it is.
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        const long long flushes = fileseams::folderSyncCount();
        EXPECT_EQ(f.save(), "");
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(fileseams::folderSyncCount(), flushes);
      } else {
        EXPECT_EQ(fs::exists(target), targetWasThere);
        if (targetWasThere) {
          EXPECT_EQ(readWholeFile(target), old);
        }
        EXPECT_FALSE(fs::exists(synced / "gone"));
      }
      fs::permissions(synced, fs::perms::owner_all);
      EXPECT_FALSE(temporaryLeft(dir));
    }
  }
}

// A file's permission bits (07777 when it cannot be looked up).
mode_t modeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? static_cast<mode_t>(st.st_mode & 07777) : mode_t{07777};
}

// A file's access ACL as text, "" when it has none beyond its bits.
std::string aclText(const fs::path& p) {
  if (acl_extended_file(p.c_str()) != 1) return "";
  acl_t acl = acl_get_file(p.c_str(), ACL_TYPE_ACCESS);
  char* text = acl ? acl_to_any_text(acl, nullptr, ',', 0) : nullptr;
  std::string out = text ? text : "<unreadable>";
  if (text) acl_free(text);
  if (acl) acl_free(acl);
  return out;
}

// Sets an ACL from its text (ACL_TYPE_ACCESS or ACL_TYPE_DEFAULT); 0 or the errno.
int setAcl(const fs::path& p, acl_type_t type, const char* text) {
  acl_t acl = acl_from_text(text);
  if (!acl) return errno;
  const int err = acl_set_file(p.c_str(), type, acl) == 0 ? 0 : errno;
  acl_free(acl);
  return err;
}

// Makes the folder with a default ACL from its text; false where the file
// system refuses ACLs (any other failure fails the test).
bool madeWithDefaultAcl(const fs::path& folder, const char* acl) {
  fs::create_directories(folder);
  const int err = setAcl(folder, ACL_TYPE_DEFAULT, acl);
  EXPECT_TRUE(err == 0 || err == ENOTSUP || err == EOPNOTSUPP) << err;
  return err == 0;
}

// The writers whose saves keep a file's access, over one program folder:
// the top table and the settings (replaced whole), the month file of the
// launch log (appended, made whole when new) and the copy of damaged
// settings.
struct AccessWriters {
  explicit AccessWriters(const fs::path& folder) : home(folder) {
    TimeTblEmptyValues(table);
    table[0].Name = "saved";
    settings.lngTop = 1234;
    end.date = {2026, 12, 16};
    end.secondsSinceMidnight = 3600;
    run = startProgramRun(end, 0);
  }
  struct Writer {
    const char* what;
    fs::path file;         // the file a case gives its access (or a link)
    fs::path written;      // the file whose access is checked
    std::string existing;  // what a case puts in an existing file
    std::function<std::string()> save;
  };
  std::vector<Writer> writers() {
    const std::string damagedSettings = "\"x\"\r\n#TRUE\r\n";
    return {
        {"top table", home / "TimeKHJK.log", home / "TimeKHJK.log", "old", [this] { return saveTimeTable(home, 0, table); }},
        {"settings", home / kSettingsFile, home / kSettingsFile, "old", [this] { return saveSettings(home, settings); }},
        {"month file", launchLogFile(home, end.date), launchLogFile(home, end.date), "",
         [this] { return appendKidouLog(home, run, end, 60000, RunCounters{}, true); }},
        // The copy is new each time; the case's access is its original's.
        {"copy of damaged settings", home / kSettingsFile, home / kSettingsBackupFile, damagedSettings,
         [this] {
           const SettingsLoad load = loadSettings(home);
           return load.backupKept ? std::string() : "no copy: " + load.writeError;
         }},
    };
  }
  fs::path home;
  TimeTable table{};
  Settings settings;
  LocalTime end;
  ProgramRun run;
};

// A save keeps the mode of the file it replaces (only a read-only bit is
// cleared), at a link's target too; a new file gets 0666 under the umask; a
// damaged file's copy gets its original's mode, never more.
TEST_F(FileFaults, SavesKeepAFilesModeAndNewFilesFollowTheUmask) {
  const fs::path home = dir / "home", shared = dir / "shared";
  AccessWriters files(home);
  using Writer = AccessWriters::Writer;
  const std::vector<Writer> writers = files.writers();
  enum class Kind { New, Replaced, Linked };
  const struct Case {
    const char* what;
    Kind kind;
    mode_t mode;  // of the existing file
  } cases[] = {
      {"new file", Kind::New, 0},           {"replaced 0600", Kind::Replaced, 0600},
      {"replaced 0640", Kind::Replaced, 0640}, {"linked target 0660", Kind::Linked, 0660},
      {"read-only 0444", Kind::Replaced, 0444},
  };
  const mode_t umaskBefore = ::umask(022);
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    ::umask(mask);
    const mode_t fresh = 0666 & ~mask;
    for (const Writer& w : writers) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(w.what) + ", " + c.what + ", umask 0" + std::to_string(mask == 022 ? 22 : 77));
        fs::remove_all(home);
        fs::remove_all(shared);
        fs::create_directories(w.file.parent_path());
        fs::create_directories(shared);
        const bool copy = w.written != w.file;
        // A copy's original is never missing: "new" is an original the user's
        // umask made.
        mode_t expected = c.kind == Kind::New ? fresh : c.mode == 0444 ? 0644 : c.mode;
        if (c.kind != Kind::New || copy) {
          const fs::path at = c.kind == Kind::Linked ? shared / w.file.filename() : w.file;
          ASSERT_EQ(test::putFile(at, w.existing), "");
          ASSERT_EQ(::chmod(at.c_str(), c.kind == Kind::New ? fresh : c.mode), 0);
          if (c.kind == Kind::Linked) fs::create_symlink(at, w.file);
        }
        ASSERT_EQ(w.save(), "");
        const fs::path checked = c.kind == Kind::Linked && !copy ? shared / w.file.filename() : w.written;
        EXPECT_EQ(modeOf(checked), expected);
        if (c.kind == Kind::Linked) {
          EXPECT_TRUE(fs::is_symlink(w.file));
        }
        // Written again: the mode stays.
        if (!copy) {
          ASSERT_EQ(w.save(), "");
          EXPECT_EQ(modeOf(checked), expected);
        }
      }
    }
  }
  ::umask(umaskBefore);
}

// A replaced file and a damaged file's copy get exactly their original's
// access ACL (a user it names, its mask), and none where it had none, even
// in a folder whose default ACL a new file inherits; the month file is
// appended to and keeps what it has.
TEST_F(FileFaults, SavesKeepAFilesAccessAcl) {
  const fs::path home = dir / "home";
  if (!madeWithDefaultAcl(home, "u::rwx,g::r-x,o::---")) GTEST_SKIP() << "the file system refuses ACLs";
  AccessWriters files(home);
  // 0600 plus one other user: its bits read 0640 (the group bits are the mask).
  constexpr const char* kOneMoreReader = "u::rw-,u:65534:r--,g::---,m::r--,o::---";
  // What a file made in the folder would inherit.
  constexpr const char* kFolderDefault = "u::rwx,u:65534:rwx,g::rwx,m::rwx,o::---";
  const struct Case {
    const char* what;
    bool fileAcl;  // else none, in a folder with a default ACL
  } cases[] = {{"a file with an access ACL", true}, {"a file with none in a folder with a default ACL", false}};
  for (const AccessWriters::Writer& w : files.writers()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      fs::remove_all(home);
      fs::create_directories(w.file.parent_path());
      ASSERT_EQ(test::putFile(w.file, w.existing), "");
      ASSERT_EQ(::chmod(w.file.c_str(), 0600), 0);
      if (c.fileAcl) {
        ASSERT_EQ(setAcl(w.file, ACL_TYPE_ACCESS, kOneMoreReader), 0);
      } else {
        ASSERT_EQ(setAcl(w.file.parent_path(), ACL_TYPE_DEFAULT, kFolderDefault), 0);
      }
      const std::string acl = aclText(w.file);
      const mode_t mode = modeOf(w.file);
      ASSERT_EQ(acl.empty(), !c.fileAcl);
      ASSERT_EQ(w.save(), "");
      EXPECT_EQ(aclText(w.written), acl);
      EXPECT_EQ(modeOf(w.written), mode);
    }
  }
}

// Where someone else can write the program folder, a link of theirs in it
// leads nowhere: a record file, the copy of a damaged one and a folder under
// the program folder, each a link of another user's to a private file or
// folder, leave what it names as it was (bytes, mode, owner, no file made
// there), and the program's messages name the file it could not use. The
// links stay as they are.
TEST_F(FileFaults, LinksOfAnotherUserInTheFolderAreNeitherReadNorWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's link needs root";
  constexpr uid_t kOther = 65534;
  const fs::path home = dir / "home", mine = dir / "private";
  const fs::path secret = mine / "secret";
  AccessWriters files(home);
  auto plant = [&](const fs::path& link, const fs::path& target) {
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), kOther, kOther), 0);
  };
  auto lines = [](const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
  };
  // Start-up's load of the category's records, then the save at the end of a run.
  auto loadThenSave = [&] {
    RunTables t;
    const RecordFilesLoad load = loadRecordFiles(home, 0, t);
    std::string said = lines(load.unreadable) + lines(load.notCreated) + recordsDamagedMessage(load.damaged) + "\n";
    t.TimeTbl[0].Name = "taro";
    return said + saveTimeTable(home, 0, t.TimeTbl);
  };
  const std::string foreign = "（ほかのユーザーが作ったリンクのため、読み書きしません）";
  const struct Case {
    const char* what;
    std::function<void()> plant;
    std::function<std::string()> act;
    std::string said;  // what the messages must hold
  } cases[] = {
      {"a record file", [&] { plant(home / "TimeKHJK.log", secret); }, loadThenSave, "TimeKHJK.log" + foreign},
      {"a record file, dangling", [&] { plant(home / "TimeKHJK.log", mine / "new"); }, loadThenSave,
       "TimeKHJK.log" + foreign},
      // Their own damaged file beside: its copy would have replaced the
      // private file with their bytes, their mode and owner.
      {"the copy of a damaged record file",
       [&] {
         ASSERT_EQ(test::putFile(home / "TimeKHJK.log", "damaged"), "");
         ASSERT_EQ(::chown((home / "TimeKHJK.log").c_str(), kOther, kOther), 0);
         ASSERT_EQ(::chmod((home / "TimeKHJK.log").c_str(), 0666), 0);
         plant(home / "TimeKHJK.log.bak", secret);
       },
       loadThenSave, "TimeKHJK.log.bak"},
      {"the launch-log folder, the line appended", [&] { plant(home / kLaunchLogFolder, mine); },
       [&] { return files.writers()[2].save(); }, launchLogFile(home, files.end.date).filename().string() + foreign},
      {"the launch-log folder, the month read", [&] { plant(home / kLaunchLogFolder, mine); },
       [&] { return readFile(launchLogFile(home, files.end.date)).reason; },
       launchLogFile(home, files.end.date).filename().string() + foreign},
      {"the settings file", [&] { plant(home / kSettingsFile, secret); },
       [&] {
         const SettingsLoad load = loadSettings(home);
         return load.unreadable + "\n" + (load.keepFile ? std::string() : saveSettings(home, load.settings));
       },
       std::string(kSettingsFile) + foreign},
  };
  // Everything about the private folder a plant could change.
  auto state = [&] {
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(mine)) {
      struct stat st {};
      ::lstat(e.path().c_str(), &st);
      out += e.path().filename().string() + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + ":" +
             std::to_string(st.st_gid) + " " + std::to_string(st.st_size) + " bytes " +
             std::to_string(std::hash<std::string>{}(readWholeFile(e.path()))) + "\n";
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::remove_all(mine);
    fs::create_directories(home);
    fs::create_directories(mine);
    ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
    ASSERT_EQ(test::putFile(secret, "private bytes"), "");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    ASSERT_EQ(test::putFile(mine / launchLogFile(home, files.end.date).filename(), "private month"), "");
    c.plant();
    const std::string before = state();
    std::vector<std::pair<fs::path, fs::path>> links;
    for (const auto& e : fs::directory_iterator(home))
      if (e.is_symlink()) links.emplace_back(e.path(), fs::read_symlink(e.path()));

    const std::string said = c.act();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(state(), before);
    for (const auto& [link, target] : links) {
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link), target);
    }
    // The damaged file left unwritten is forgotten before its inode can be
    // another test's file.
    setKeptUnwritten(home / "TimeKHJK.log", false);
  }
}

// Where someone else can write the program folder, a `.bak` of theirs that is
// a second name (a hard link) of a private file, beside their damaged file
// with the same bytes, is written afresh: the private file keeps its owner,
// mode, ACL and bytes, and the copy is the damaged file's, with its access.
TEST_F(FileFaults, ACopyThatIsAHardLinkOfAnotherFileLeavesThatFileAsItWas) {
  constexpr uid_t kOther = 65534;
  const bool root = ::geteuid() == 0;
  const fs::path home = dir / "home", secret = dir / "private" / "secret";
  const fs::path damaged = home / "TimeKHJK.log", copy = home / "TimeKHJK.log.bak";
  fs::create_directories(home);
  fs::create_directories(secret.parent_path());
  const std::string bytes = "damaged";
  ASSERT_EQ(test::putFile(secret, bytes), "");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  // With an entry for the other user where the file system keeps ACLs.
  const int acl = setAcl(secret, ACL_TYPE_ACCESS, "u::rw-,u:65534:rw-,g::---,m::rw-,o::---");
  ASSERT_TRUE(acl == 0 || acl == ENOTSUP || acl == EOPNOTSUPP) << acl;
  ASSERT_EQ(::link(secret.c_str(), copy.c_str()), 0);
  ASSERT_EQ(test::putFile(damaged, bytes), "");
  ASSERT_EQ(::chmod(damaged.c_str(), 0666), 0);
  if (root) {
    ASSERT_EQ(::chown(damaged.c_str(), kOther, kOther), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(secret.c_str(), &before), 0);
  const std::string aclBefore = aclText(secret);

  RunTables t;
  const RecordFilesLoad load = loadRecordFiles(home, 0, t);
  const std::string said = recordsDamagedMessage(load.damaged);
  EXPECT_NE(said.find("TimeKHJK.log.bak として残して"), std::string::npos) << said;

  struct stat after {};
  ASSERT_EQ(::stat(secret.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(aclText(secret), aclBefore);
  EXPECT_EQ(readWholeFile(secret), bytes);
  struct stat kept {};
  ASSERT_EQ(::stat(copy.c_str(), &kept), 0);
  EXPECT_NE(kept.st_ino, after.st_ino);
  EXPECT_EQ(kept.st_mode & 07777, 0666u);
  if (root) {
    EXPECT_EQ(kept.st_uid, kOther);
  }
  EXPECT_EQ(readWholeFile(copy), bytes);
  setKeptUnwritten(damaged, false);
}

// What the user `who` may do with the file open as fd (rwx bits), by its
// owner, a named entry of its ACL under the mask, or everybody's bits (`who`
// is in none of the file's groups).
mode_t accessFor(int fd, uid_t who) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return 07;
  if (st.st_uid == who) return (st.st_mode >> 6) & 07;
  mode_t access = st.st_mode & 07;
  acl_t acl = acl_get_fd(fd);
  if (!acl) return access;
  mode_t named = 0, mask = 07;
  bool isNamed = false;
  acl_entry_t e = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &e) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    acl_permset_t ps = nullptr;
    if (acl_get_tag_type(e, &tag) != 0 || acl_get_permset(e, &ps) != 0) continue;
    const mode_t bits = static_cast<mode_t>((acl_get_perm(ps, ACL_READ) == 1 ? 4 : 0) |
                                            (acl_get_perm(ps, ACL_WRITE) == 1 ? 2 : 0) |
                                            (acl_get_perm(ps, ACL_EXECUTE) == 1 ? 1 : 0));
    if (tag == ACL_MASK) mask = bits;
    if (tag == ACL_USER) {
      auto* q = static_cast<uid_t*>(acl_get_qualifier(e));
      if (q && *q == who) {
        isNamed = true;
        named = bits;
      }
      if (q) acl_free(q);
    }
  }
  acl_free(acl);
  return isNamed ? named & mask : access;
}

// Another user than the one running the tests (nobody, or daemon for nobody).
const uid_t g_other = ::geteuid() == 65534 ? 1 : 65534;
// The most that user could do with a file at any step of its making.
std::atomic<mode_t> g_mostForOther{0};
void noteAccessStep(int fd) { g_mostForOther |= accessFor(fd, g_other); }

// In a folder whose default ACL names another user, the temporary of a file
// without an ACL that this user may not use is never open to them, at any
// step of its making, and neither is the file it becomes.
TEST_F(FileFaults, ATemporaryIsNeverMoreOpenThanItsOriginal) {
  const fs::path home = dir / "home";
  const std::string folderAcl = "u::rwx,u:" + std::to_string(g_other) + ":rwx,g::rwx,m::rwx,o::---";
  if (!madeWithDefaultAcl(home, folderAcl.c_str())) GTEST_SKIP() << "the file system refuses ACLs";
  AccessWriters files(home);
  fileseams::setAccessStepHook(noteAccessStep);
  for (const AccessWriters::Writer& w : files.writers()) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0660}}) {
      SCOPED_TRACE(std::string(w.what) + ", 0" + std::to_string(mode >> 6) + std::to_string((mode >> 3) & 7) + "0");
      for (const auto& e : fs::directory_iterator(home)) fs::remove_all(e.path());
      fs::create_directories(w.file.parent_path());
      ASSERT_EQ(test::putFile(w.file, w.existing), "");
      // Made without the folder's entries: a file of 0640 and no ACL.
      ASSERT_EQ(setAcl(w.file, ACL_TYPE_ACCESS, "u::rw-,g::r--,o::---"), 0);
      ASSERT_EQ(::chmod(w.file.c_str(), mode), 0);
      ASSERT_EQ(aclText(w.file), "");
      g_mostForOther = 0;
      ASSERT_EQ(w.save(), "");
      EXPECT_EQ(g_mostForOther.load(), 0u);
      const int fd = ::open(w.written.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      EXPECT_EQ(accessFor(fd, g_other), 0u);
      EXPECT_EQ(aclText(w.written), "");
      ::close(fd);
    }
  }
  fileseams::setAccessStepHook(nullptr);
}

// Outside the program folder (a detail file named on the command line) a
// link is followed by the kernel alone, never by reading it here, as the
// viewer opens the file (made when missing, then read).
class OutsideLinks : public FileFaults {
 protected:
  void SetUp() override {
    FileFaults::SetUp();
    outside = dir / "outside";
    fs::create_directories(dir / "home");
    fs::create_directories(outside / "private");
    setGuardedFolder(dir / "home");
  }
  static FileRead openDetailFile(const fs::path& file) {
    (void)ensureRecordFile(file);
    return readFile(file);
  }
  fs::path outside;
};

// A dangling link of the user's own is made at its end, as the system makes it.
TEST_F(OutsideLinks, ADanglingLinkIsFollowedByTheSystemAlone) {
  const fs::path link = outside / "DtldKHJK.log", target = outside / "private" / "made.log";
  fs::create_symlink(target, link);
  const long long followed = fileseams::linksFollowed();
  const FileRead r = openDetailFile(link);
  EXPECT_EQ(fileseams::linksFollowed(), followed);
  EXPECT_EQ(r.status, ReadStatus::Read);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
}

// Where the kernel refuses a link (another user's in a shared sticky folder,
// followed by root), nothing is made and the file reads as one that cannot
// be read.
TEST_F(OutsideLinks, ALinkTheKernelRefusesStaysRefused) {
  std::ifstream sysctl("/proc/sys/fs/protected_symlinks");
  int protectedLinks = 0;
  sysctl >> protectedLinks;
  if (::geteuid() != 0 || protectedLinks != 1) {
    GTEST_SKIP() << "another user's link in a sticky folder needs root and fs.protected_symlinks = 1";
  }
  const fs::path shared = outside / "shared", link = shared / "DtldKHJK.log", target = outside / "private" / "planted.log";
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  fs::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  const long long followed = fileseams::linksFollowed();
  const FileRead r = openDetailFile(link);
  EXPECT_EQ(fileseams::linksFollowed(), followed);
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}

// A folder under the program folder that is a link of the user's own (a
// history folder in a synced folder) is walked once for all its files, and
// its files are read where the link leads now: pointed elsewhere, the new
// folder's; replaced by another user's link, none.
TEST_F(FileFaults, ALinkedFolderIsWalkedOnceAndReadWhereItLeadsNow) {
  const fs::path home = dir / "home", first = dir / "synced" / "one", second = dir / "synced" / "two";
  const fs::path history = home / "QV全履歴";
  fs::create_directories(home);
  for (const auto& [folder, text] : {std::pair{first, std::string("one ")}, std::pair{second, std::string("two ")}}) {
    fs::create_directories(folder);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(test::putFile(folder / (std::to_string(i) + "t.txt"), text + std::to_string(i)), "");
  }
  fs::create_directory_symlink(first, history);
  const long long before = fileseams::linksFollowed();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(readWholeFile(history / (std::to_string(i) + "t.txt")), "one " + std::to_string(i));
  EXPECT_EQ(fileseams::linksFollowed() - before, 1);

  fs::remove(history);
  fs::create_directory_symlink(second, history);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(readWholeFile(history / (std::to_string(i) + "t.txt")), "two " + std::to_string(i));

  if (::geteuid() != 0) return;  // making another user's link needs root
  fs::remove(history);
  fs::create_directory_symlink(first, history);
  ASSERT_EQ(::lchown(history.c_str(), 65534, 65534), 0);
  const FileRead r = readFile(history / "3t.txt");
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_NE(r.reason.find("ほかのユーザーが作ったリンク"), std::string::npos) << r.reason;
}

// A file far larger than any the program writes (a valid start, then a hole
// of 4 GiB: sparse, so cheap) is refused by its size before a byte of it is
// read, named, and never written over; a day file of such a size still takes
// its appends.
TEST_F(FileFaults, FilesFarTooLargeAreRefusedNamedAndNeverWrittenOver) {
  constexpr uintmax_t kHole = uintmax_t{4} << 30;
  TimeTable table{};
  TimeTblEmptyValues(table);
  const std::string line = "a line of the day\r\n";
  const struct Case {
    const char* name;
    std::string head;  // the valid bytes before the hole
    std::function<std::string(const fs::path&)> read;   // the reason its reader gives
    std::function<std::string()> write;                 // its writer's answer
    std::string written;                                // what the writer adds
  } cases[] = {
      {"TimeKHJK.log", test::validTimeFile(), [](const fs::path& p) { return readFile(p).reason; },
       [&] { return saveTimeTable(dir, 0, table); }, ""},
      {kSettingsFile, settingsFileText(Settings{}),
       [&](const fs::path&) {
         const SettingsLoad load = loadSettings(dir);
         EXPECT_TRUE(load.keepFile);
         return load.unreadable;
       },
       [&] { return saveSettings(dir, Settings{}); }, ""},
      {"QV全履歴/261214t.txt", line,
       [](const fs::path& p) {
         std::string buf;
         EXPECT_FALSE(readFileInto(p, buf));
         return readFile(p, kTextLogMaxBytes).reason;
       },
       [&] { return appendToFile(dir / "QV全履歴/261214t.txt", line); }, line},
      {"QVlkg.csv", "20261214,x\r\n", [](const fs::path& p) { return readFile(p, kRankingFileMaxBytes).reason; },
       nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path f = dir / c.name;
    fs::create_directories(f.parent_path());
    ASSERT_EQ(test::putFile(f, c.head), "");
    fs::resize_file(f, c.head.size() + kHole);
    struct stat before {};
    ASSERT_EQ(::stat(f.c_str(), &before), 0);

    EXPECT_EQ(c.read(f), tooLargeFailure(f));
    EXPECT_EQ(readFile(f).status, ReadStatus::Unreadable);
    if (c.write) {
      EXPECT_EQ(c.write(), c.written.empty() ? tooLargeKeptFailure(f) : "");
    }

    struct stat after {};
    ASSERT_EQ(::stat(f.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(static_cast<uintmax_t>(after.st_size), c.head.size() + kHole + c.written.size());
    std::string head(c.head.size(), '\0');
    std::ifstream(f, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, c.head);
    if (!c.written.empty()) {
      std::ifstream tail(f, std::ios::binary);
      tail.seekg(static_cast<std::streamoff>(c.head.size() + kHole));
      std::string got(c.written.size(), '\0');
      tail.read(got.data(), static_cast<std::streamsize>(got.size()));
      EXPECT_EQ(got, c.written);
    }
    fs::remove(f);
  }
  EXPECT_FALSE(temporaryLeft(dir));
}

TEST(StoredNumbers, WholeNumbersOfDamagedFloatsTakeTheEmptyValue) {
  struct Case {
    double v;
    int32_t expected;
  } cases[] = {{2.0, 2},  {2.9, 2},  {0.0, 0},   {4.0, 4},     {4.5, 4},   {5.0, -1},
               {-0.5, 0}, {-1.0, -1}, {1e30, -1}, {-1e30, -1}, {std::nan(""), -1},
               {std::numeric_limits<double>::infinity(), -1}, {-std::numeric_limits<double>::infinity(), -1}};
  for (const Case& c : cases) EXPECT_EQ(storedInt(c.v, 0, 4, -1), c.expected) << c.v;
  // Milliseconds: the same rule beyond the 32-bit range, up to the edge of int64.
  constexpr int64_t hi = int64_t{1} << 53;
  struct Case64 {
    double v;
    int64_t expected;
  } cases64[] = {{3e12, 3'000'000'000'000}, {static_cast<double>(hi), hi}, {static_cast<double>(hi) * 2, -1},
                 {9.3e18, -1}, {-1.0, -1}, {std::nan(""), -1}, {std::numeric_limits<double>::infinity(), -1}};
  for (const Case64& c : cases64) EXPECT_EQ(storedInt64(c.v, 0, hi, -1), c.expected) << c.v;
}

}  // namespace
}  // namespace yomi
