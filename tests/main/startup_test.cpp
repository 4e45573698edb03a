// Start-up steps without a window: the command line, folders, writable files.
#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "main/Startup.h"

namespace yomi {
namespace {

namespace fs = std::filesystem;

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
  for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

class StartupFolder : public TempFolderTest {};

TEST_F(StartupFolder, ReadOnlyRecordOfAnotherCategoryBecomesWritable) {
  const fs::path f = dir / "TimeKTKK.log";
  std::ofstream(f) << "x";
  fs::permissions(f, fs::perms::owner_read);
  makeRecordFilesWritable(dir);
  EXPECT_NE(fs::status(f).permissions() & fs::perms::owner_write, fs::perms::none);
}

}  // namespace
}  // namespace yomi
