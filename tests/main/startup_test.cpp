// Start-up steps without a window: the command line, folders, writable files.
#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/Messages.h"
#include "main/Startup.h"

namespace yomi {
namespace {

namespace fs = std::filesystem;

// Per the cases, quotes are stripped and one detail-log path in upper or mixed case is taken as a
// replay file. A lower-case name, another record kind or an extra suffix is Normal. Text matching
// the wildcard *LOG*LOG is TwoFiles, even when both LOGs come from one path.
TEST(Startup, CommandLine) {
  struct Case {
    const char* text;
    CommandLineKind kind;
    const char* replay;
  } cases[] = {
      {"", CommandLineKind::Normal, ""},
      {"\"/home/u/Records/DtldKTKK.log\"", CommandLineKind::DetailFile, "/home/u/Records/DtldKTKK.log"},
      {"/home/u/DTLDKHJK.LOG", CommandLineKind::DetailFile, "/home/u/DTLDKHJK.LOG"},
      {"/home/u/dtldktkk.log", CommandLineKind::Normal, ""},          // lower case only: not recognised
      {"/LOGS/DTLDKHJK.LOG", CommandLineKind::TwoFiles, ""},          // LOG twice
      {"a/DtldKHJK.log b/DtldKNJK.log", CommandLineKind::TwoFiles, ""},
      {"/home/u/TimeKHJK.log", CommandLineKind::Normal, ""},
      {"/home/u/DtldKHJK.log.bak", CommandLineKind::Normal, ""},
      {"\"", CommandLineKind::Normal, ""},
  };
  for (const Case& c : cases) {
    const CommandLine cl = classifyCommandLine(c.text);
    EXPECT_EQ(cl.kind, c.kind) << c.text;
    EXPECT_EQ(cl.ReplayFile, c.replay) << c.text;
  }
  // Arguments are joined with single spaces and get no quotes, even when they hold a space.
  EXPECT_EQ(commandLineText({"a", "b c"}), "a b c");
}

TEST(Startup, Wildcards) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"LOGLOG", "*LOG*LOG", true}, {"xLOGyLOG", "*LOG*LOG", true}, {"LOG", "*LOG*LOG", false},
      {"xLOGyLOGz", "*LOG*LOG", false}, {"", "*", true}, {"abc", "a*c", true}, {"abc", "A*C", false},
  };
  // Matching is case-sensitive, a lone * matches the empty text, and the pattern must consume the
  // whole text, so a trailing z fails.
  for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

class StartupFolder : public TempFolderTest {};

TEST_F(StartupFolder, ReadOnlyRecordOfAnotherCategoryBecomesWritable) {
  const fs::path f = dir / "TimeKTKK.log";
  std::ofstream(f) << "x";
  fs::permissions(f, fs::perms::owner_read);
  // TimeKTKK.log is a record of a category other than the one the tests here save, and it still
  // gets owner write back.
  makeRecordFilesWritable(dir);
  EXPECT_NE(fs::status(f).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(StartupFolder, StaleTemporaryFilesOfOwnRecordsGoOthersStay) {
  // Stale names are an own record or settings file, optionally with .bak, then .tmp and exactly
  // six letters or digits.
  const char* stale[] = {"TimeKHJK.log.tmpa1B2c3", "ComQV.ymw.tmp000009", "pastk.log.tmpXYZxyz", "Detail.txt.tmp123456",
                         "ComQV.ymw.bak.tmp0a0a0a", "DtldKHJK.log.bak.tmpQ1w2E3"};
  // Kept: no suffix, five characters, an underscore, an unknown or prefixed base, a doubled .bak,
  // and Detail.txt with .bak.
  const char* kept[] = {"TimeKHJK.log",         "TimeKHJK.log.tmp",        "TimeKHJK.log.tmp12345",
                        "TimeKHJK.log.tmp12345_", "notes.txt.tmp123456",    "TimeKHJK.log.bak",
                        "xTimeKHJK.log.tmp777777", "notes.txt.bak.tmp123456", "TimeKHJK.log.bak.bak.tmp123456",
                        "Detail.txt.bak.tmp123456"};
  for (const char* n : stale) std::ofstream(dir / n) << "x";
  for (const char* n : kept) std::ofstream(dir / n) << "x";
  fs::create_directories(dir / "QV全履歴");
  fs::create_directories(dir / "QV起動ログ");
  // New day and month files are made through temporary files as well.
  const char* staleLogs[] = {"QV全履歴/261214t.txt.tmpAb12Z9", "QV全履歴/261214E.TXT.tmp000000",
                             "QV起動ログ/2612Boot.txt.tmpq1w2e3"};
  const char* keptLogs[] = {"QV全履歴/261214t.txt", "QV全履歴/memo.txt.tmpAb12Z9", "QV全履歴/261214t.txt.tmp12345",
                            "QV起動ログ/2612Boot.txt", "QV起動ログ/2612Boot.txt.bak"};
  for (const char* n : staleLogs) std::ofstream(dir / n) << "x";
  for (const char* n : keptLogs) std::ofstream(dir / n) << "x";
  const std::vector<std::string> removed = removeStaleTempFiles(dir);
  // removeStaleTempFiles returns one entry per removed file, so the count must equal the stale
  // names in both lists.
  EXPECT_EQ(removed.size(), std::size(stale) + std::size(staleLogs));
  for (const char* n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const char* n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
  for (const char* n : staleLogs) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const char* n : keptLogs) EXPECT_TRUE(fs::exists(dir / n)) << n;
}

// The upper-case day, cache and report names are removed too, so those names are matched
// regardless of case. Cache names ending in 0 and 3 go while 4 and x stay. A report with a
// four-digit date stays, and the memo needs six characters after .tmp.
TEST_F(StartupFolder, StaleTemporariesOfCachesReportsAndTheMemoGo) {
  // Heavy-user caches and top-99 reports are written whole through
  // temporaries (up to 800 KB each), a new memo through one too.
  struct Case {
    const char* name;
    bool removed;
  } cases[] = {
      {"QV全履歴/2612140.ymw.tmpAb12Z9", true},  {"QV全履歴/2612143.YMW.tmp000000", true},
      {"QV全履歴/2612144.ymw.tmpAb12Z9", false}, {"QV全履歴/261214x.ymw.tmpAb12Z9", false},
      {"QV全履歴/2612140.ymw", false},            {"QVTOP99/KHJKTP99.txt.tmpq1w2e3", true},
      {"QVTOP99/ktwk140113.TXT.tmpq1w2e3", true}, {"QVTOP99/KNJK1401.txt.tmpq1w2e3", false},
      {"QVTOP99/KXXXTP99.txt.tmpq1w2e3", false},  {"QVTOP99/notes.txt.tmpq1w2e3", false},
      {"QVTOP99/KHJKTP99.txt", false},            {"QVmemo.txt.tmpAAAAAA", true},
      {"QVmemo.txt.tmpAAAAA", false},
  };
  fs::create_directories(dir / "QV全履歴");
  fs::create_directories(dir / "QVTOP99");
  size_t stale = 0;
  for (const Case& c : cases) {
    std::ofstream(dir / c.name) << "x";
    // Adding a bool counts the cases expected to be removed.
    stale += c.removed;
  }
  EXPECT_EQ(removeStaleTempFiles(dir).size(), stale);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
}

// Removal follows no link out of the folder: a history folder that is a link
// is left alone, and so is a link of a temporary's name (the writers make
// regular files only).
TEST_F(StartupFolder, StaleTemporaryRemovalFollowsNoLinkOutOfTheFolder) {
  const fs::path home = dir / "home", outside = dir / "outside";
  fs::create_directories(home);
  fs::create_directories(outside);
  std::ofstream(outside / "261214t.txt.tmpAb12Z9") << "x";
  std::ofstream(outside / "kept") << "x";
  fs::create_directory_symlink(outside, home / "QV全履歴");
  fs::create_symlink(outside / "kept", home / "TimeKHJK.log.tmpAb12Z9");
  // An empty result shows nothing was removed through either link.
  EXPECT_EQ(removeStaleTempFiles(home), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(outside / "261214t.txt.tmpAb12Z9"));
  // The link itself stays, not just its target.
  EXPECT_TRUE(fs::is_symlink(home / "TimeKHJK.log.tmpAb12Z9"));
  EXPECT_TRUE(fs::exists(outside / "kept"));
}

TEST(Startup, MessagesOfDamagedSettingsAndUnwrittenFiles) {
  // Zero damaged lines means nothing to report.
  EXPECT_EQ(settingsDamagedMessage(0, true), "");
  EXPECT_EQ(settingsDamagedMessage(3, false),
            "設定ファイルの 3 行目から先を読み込めなかったため、初期値を使います。\n"
            "元のファイルを残せなかったため、設定ファイルには書き込みません。");
  EXPECT_EQ(settingsDamagedMessage(12, true),
            "設定ファイルの 12 行目から先を読み込めなかったため、初期値を使います。\n"
            "元のファイルは ComQV.ymw.bak として残してあります。");
  // Empty failure entries are dropped, and with none left the message is empty; otherwise each
  // entry follows the heading on its own line.
  EXPECT_EQ(failuresMessage(kMsgRunNotSaved, {"", ""}), "");
  EXPECT_EQ(failuresMessage(kMsgRunNotSaved, {"a.log（x）", "", "b.log（y）"}),
            std::string(kMsgRunNotSaved) + "\na.log（x）\nb.log（y）");
}

}  // namespace
}  // namespace yomi
