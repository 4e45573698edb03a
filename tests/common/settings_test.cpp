/*
 * Exercises the settings file end to end in a temporary folder. loadSettings reads or creates
 * ComQV.ymw, migrates CommonQV.ymw when only that exists, and reports the first damaged line.
 * correctSettings replaces missing or out-of-range values with start values, and saveSettings
 * writes the file back. Most inputs are built by editing single lines of the fresh.ymw fixture, so
 * each expectation differs from a first start only in the lines named. Further tests call
 * settingsFileText and parseSettingsText directly for locale-independent numbers, a full round
 * trip and text the format cannot hold.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolderTest.h"

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Settings.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

fs::path fixture(const char* name) { return fs::path(YOMI_FIXTURES) / "settings" / name; }

class SettingsDir : public TempFolderTest {};

// Expects text whose every line ends in CRLF; the final terminator yields no empty trailing piece,
// so a 436-line file gives 436 elements.
std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    out.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return out;
}

// The fresh file with some lines (1-based) replaced; `keep` lines only.
std::string freshWith(const std::map<int, std::string>& lines, int keep = kSettingsLines) {
  // A keep below kSettingsLines truncates the text: keep 36 builds the file written as
  // CommonQV.ymw below, and keep 20 or 100 builds a short file.
  std::vector<std::string> all = splitCrLf(readWholeFile(fixture("fresh.ymw")));
  std::string out;
  for (int i = 1; i <= keep; ++i) {
    auto it = lines.find(i);
    out += (it != lines.end() ? it->second : all[static_cast<size_t>(i - 1)]) + "\r\n";
  }
  return out;
}

// Dereferences the optional, so only encodable text is passed; the quoted font lines are compared
// as the CP932 bytes the file holds.
std::string cp932(const char* utf8) { return *toCp932(utf8); }

}  // namespace

// With neither file present, the load reports Created and writes exactly the fixture bytes; the
// defaults checked below appear only after correctSettings.
TEST_F(SettingsDir, FirstStartWritesStartValuesAndRunsWithTheDefaults) {
  SettingsLoad load = loadSettings(dir);
  EXPECT_EQ(load.source, SettingsSource::Created);
  EXPECT_EQ(load.writeError, "");
  EXPECT_EQ(readWholeFile(dir / "ComQV.ymw"), readWholeFile(fixture("fresh.ymw")));

  Settings s = load.settings;
  correctSettings(s);
  EXPECT_EQ(s.KategoriNo, 0);
  EXPECT_EQ(s.lngTop, 0);
  EXPECT_EQ(s.Settei[GamenSize], 4);
  EXPECT_EQ(s.Settei[MissJougen], 99);
  EXPECT_EQ(countDownTicks(s.bytCountDown), 4);
  EXPECT_EQ(s.sngIndiUe, 0.5f);
  EXPECT_EQ(s.sngIndiShita, 1.0f);
  EXPECT_EQ(s.sngNigateSec, 0.15f);
  EXPECT_EQ(s.SetteiStr[MojiFont], "ＭＳ Ｐゴシック");
  EXPECT_EQ(s.SetteiStr[YomiFont], "ＭＳ ゴシック");

  // The next save carries the corrected values.
  ASSERT_EQ(saveSettings(dir, s), "");
  std::vector<std::string> lines = splitCrLf(readWholeFile(dir / "ComQV.ymw"));
  ASSERT_EQ(lines.size(), 436u);
  const std::map<int, std::string> expected{
      {13, "0.15"}, {14, "0.5"}, {15, "1"}, {16, "0"}, {18, "0"}, {19, "0"}, {22, "1"}, {24, "1"},
      {25, "1"}, {26, "1"}, {29, "1"}, {32, "#TRUE#"}, {39, "99"}, {241, "4"},
      {40, "\"" + cp932("ＭＳ Ｐゴシック") + "\""}, {42, "\"" + cp932("ＭＳ ゴシック") + "\""}};
  for (int n = 1; n <= 436; ++n) {
    auto it = expected.find(n);
    std::string want = it != expected.end() ? it->second : splitCrLf(readWholeFile(fixture("fresh.ymw")))[n - 1];
    EXPECT_EQ(lines[static_cast<size_t>(n - 1)], want) << "line " << n;
  }
}

// A save whose text matches the file on disk must not replace it: the inode stays and
// folderSyncCount does not move, while a real change costs exactly one folder sync.
TEST_F(SettingsDir, AnUnchangedSaveLeavesTheFileAlone) {
  Settings s = loadSettings(dir).settings;
  correctSettings(s);
  ASSERT_EQ(saveSettings(dir, s), "");
  struct stat before {};
  ASSERT_EQ(::stat((dir / "ComQV.ymw").c_str(), &before), 0);
  const long long flushes = folderSyncCount();
  EXPECT_EQ(saveSettings(dir, s), "");
  struct stat after {};
  ASSERT_EQ(::stat((dir / "ComQV.ymw").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new copy";
  EXPECT_EQ(folderSyncCount(), flushes);
  s.KategoriNo = 2;
  EXPECT_EQ(saveSettings(dir, s), "");
  EXPECT_EQ(loadSettings(dir).settings.KategoriNo, 2);
  EXPECT_EQ(folderSyncCount(), flushes + 1);
}

TEST_F(SettingsDir, LoadCases) {
  struct Case {
    const char* name;
    std::optional<std::string> current;  // ComQV.ymw
    std::optional<std::string> old;      // CommonQV.ymw
    SettingsSource source;
    int damagedLine;
    bool oldKept;
    // after correctSettings
    int kategori;
    int32_t missJougen;
    int32_t slot50;
    int32_t gamenSize;
  };
  const std::string oldFile = freshWith({{3, "2"}, {32, "#TRUE#"}, {33, "#TRUE#"}}, 36);
  // Out-of-range values are not damage. Kategori 7 becomes 0, a miss limit of -3 or 100 becomes
  // 99, and a display size of 9 or -1 becomes 4, while 0 and 2 are kept.
  const std::vector<Case> cases{
      {"missing", std::nullopt, std::nullopt, SettingsSource::Created, 0, false, 0, 99, 0, 4},
      {"old only: fields kept, miss limit 99", std::nullopt, oldFile, SettingsSource::Migrated, 0, false, 2, 99, 0, 4},
      {"old only, short: kept", std::nullopt, freshWith({{3, "3"}}, 20), SettingsSource::Migrated, 21, true, 3, 99, 0,
       4},
      {"both: the new file wins", freshWith({{3, "1"}, {32, "#TRUE#"}, {39, "5"}, {137, "7"}}), oldFile,
       SettingsSource::Read, 0, true, 1, 5, 7, 4},
      {"hand-made slot and size kept", freshWith({{32, "#TRUE#"}, {39, "0"}, {137, "-7"}, {241, "2"}}), std::nullopt,
       SettingsSource::Read, 0, false, 0, 0, -7, 2},
      {"damaged string: earlier kept, later start values",
       freshWith({{3, "3"}, {32, "#TRUE#"}, {39, "5"}, {40, "ＭＳ"}, {137, "7"}}), std::nullopt, SettingsSource::Read, 40,
       false, 3, 5, 0, 4},
      {"byte beyond 255", freshWith({{3, "256"}, {137, "7"}}), std::nullopt, SettingsSource::Read, 3, false, 0, 99, 0, 4},
      {"long beyond 32 bits", freshWith({{137, "2147483648"}}), std::nullopt, SettingsSource::Read, 137, false, 0, 99, 0,
       4},
      {"boolean as text", freshWith({{32, "yes"}, {137, "7"}}), std::nullopt, SettingsSource::Read, 32, false, 0, 99, 0,
       4},
      {"short file", freshWith({{32, "#TRUE#"}, {39, "5"}}, 100), std::nullopt, SettingsSource::Read, 101, false, 0, 5,
       0, 4},
      {"empty file", std::string(), std::nullopt, SettingsSource::Read, 1, false, 0, 99, 0, 4},
      {"out of range", freshWith({{3, "7"}, {32, "#TRUE#"}, {39, "-3"}, {241, "9"}}), std::nullopt,
       SettingsSource::Read, 0, false, 0, 99, 0, 4},
      {"out of range high", freshWith({{32, "#TRUE#"}, {39, "100"}, {241, "-1"}}), std::nullopt,
       SettingsSource::Read, 0, false, 0, 99, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so files left by the previous case cannot change its
    // outcome.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.current) {
      ASSERT_EQ(writeWholeFile(dir / "ComQV.ymw", *c.current), "");
    }
    if (c.old) {
      ASSERT_EQ(writeWholeFile(dir / "CommonQV.ymw", *c.old), "");
    }
    SettingsLoad load = loadSettings(dir);
    EXPECT_EQ(load.source, c.source);
    EXPECT_EQ(load.damagedLine, c.damagedLine);
    EXPECT_EQ(load.writeError, "");
    EXPECT_EQ(fs::exists(dir / "CommonQV.ymw"), c.oldKept);
    // A damaged file is kept whole before anything writes over it.
    const bool backup = c.source == SettingsSource::Read && c.damagedLine > 0;
    EXPECT_EQ(fs::exists(dir / kSettingsBackupFile), backup);
    if (backup) {
      EXPECT_EQ(readWholeFile(dir / kSettingsBackupFile), *c.current);
    }
    ASSERT_TRUE(fs::exists(dir / "ComQV.ymw"));
    Settings s = load.settings;
    correctSettings(s);
    EXPECT_EQ(s.KategoriNo, c.kategori);
    EXPECT_EQ(s.Settei[MissJougen], c.missJougen);
    EXPECT_EQ(s.Settei[50], c.slot50);
    EXPECT_EQ(s.Settei[GamenSize], c.gamenSize);
    // After migration ComQV.ymw exists, so a second load takes the Read path and must give
    // identical settings.
    if (c.source == SettingsSource::Migrated) {
      // The migrated file reads back as what was loaded.
      SettingsLoad again = loadSettings(dir);
      EXPECT_EQ(again.source, SettingsSource::Read);
      EXPECT_EQ(again.settings, load.settings);
    }
  }
}

// A folder occupies the new file's name. The migrated settings still come back with a write error,
// and CommonQV.ymw stays byte for byte, whereas a clean migration in LoadCases removes it.
TEST_F(SettingsDir, OldFileIsKeptWhenTheNewOneCannotBeWritten) {
  const std::string oldFile = freshWith({{3, "2"}}, 36);
  ASSERT_EQ(writeWholeFile(dir / "CommonQV.ymw", oldFile), "");
  fs::create_directories(dir / "ComQV.ymw" / "blocker");  // a folder where the file should go
  SettingsLoad load = loadSettings(dir);
  EXPECT_EQ(load.source, SettingsSource::Migrated);
  EXPECT_NE(load.writeError, "");
  EXPECT_EQ(load.settings.KategoriNo, 2);
  EXPECT_EQ(readWholeFile(dir / "CommonQV.ymw"), oldFile);
}

// Bounds are inclusive. sngNigateSec holds 0.01 to 0.5, and sngIndiUe and sngIndiShita each hold
// 0.1 to 2.0. Zero, negatives, 0.51, 2.1, 0.05 and 1e30 fall back to 0.15, 0.5 and 1.0.
TEST(SettingsFile, ThresholdsOutsideTheirRangesFallBack) {
  struct Case {
    float nigate, ue, shita;
    float wantNigate, wantUe, wantShita;
  };
  const std::vector<Case> cases{
      {0, 0, 0, 0.15f, 0.5f, 1.0f},
      {0.01f, 0.1f, 2.0f, 0.01f, 0.1f, 2.0f},
      {0.5f, 2.0f, 0.1f, 0.5f, 2.0f, 0.1f},
      {0.51f, 2.1f, 0.05f, 0.15f, 0.5f, 1.0f},
      {-0.2f, -1, 1e30f, 0.15f, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    Settings s;
    s.sngNigateSec = c.nigate;
    s.sngIndiUe = c.ue;
    s.sngIndiShita = c.shita;
    correctSettings(s);
    EXPECT_EQ(s.sngNigateSec, c.wantNigate);
    EXPECT_EQ(s.sngIndiUe, c.wantUe);
    EXPECT_EQ(s.sngIndiShita, c.wantShita);
  }
}

// Both fonts get start values only when MojiFont is empty, overwriting a YomiFont already set; a
// set MojiFont leaves an empty YomiFont empty.
TEST(SettingsFile, FontsAreFilledOnlyWhenTheFirstIsEmpty) {
  Settings a;
  a.SetteiStr[YomiFont] = "ＭＳ 明朝";
  correctSettings(a);
  EXPECT_EQ(a.SetteiStr[MojiFont], "ＭＳ Ｐゴシック");
  EXPECT_EQ(a.SetteiStr[YomiFont], "ＭＳ ゴシック");
  Settings b;
  b.SetteiStr[MojiFont] = "ＭＳ Ｐ明朝";
  correctSettings(b);
  EXPECT_EQ(b.SetteiStr[MojiFont], "ＭＳ Ｐ明朝");
  EXPECT_EQ(b.SetteiStr[YomiFont], "");
}

// Byte 0 gives four ticks, 1 gives three and 2 gives two; every tested value from 3 up to 255
// gives one.
TEST(SettingsFile, CountDownByByte) {
  const std::vector<std::pair<int, int>> cases{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {9, 1}, {255, 1}};
  for (auto [b, ticks] : cases) EXPECT_EQ(countDownTicks(static_cast<uint8_t>(b)), ticks) << b;
}

TEST(SettingsFile, NumbersIgnoreTheLocale) {
  const char* before = std::setlocale(LC_ALL, nullptr);
  std::string saved = before ? before : "C";
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "de_DE.UTF-8 is missing (scripts/setup generates it)";
  Settings s;
  s.sngIndiUe = 0.5f;
  s.sngNigateSec = 0.15f;
  s.sngIndiShita = 1.5f;
  s.Settei[7] = -123;
  std::string text = settingsFileText(s);
  std::vector<std::string> lines = splitCrLf(text);
  SettingsParse back = parseSettingsText(text);
  const struct {
    const char* line;
    float value;
  } reads[]{{".5", 0.5f}, {"0.5", 0.5f}, {"1.5E-02", 0.015f}, {" 1 ", 1.0f}, {"-0.25", -0.25f}};
  std::vector<std::pair<float, int>> readBack;
  for (const auto& r : reads) {
    SettingsParse p = parseSettingsText(freshWith({{14, r.line}}));
    readBack.emplace_back(p.settings.sngIndiUe, p.damagedLine);
  }
  SettingsParse comma = parseSettingsText(freshWith({{14, "0,5"}}));
  // All writing and parsing happen under the German locale; it is restored before any expectation
  // runs.
  std::setlocale(LC_ALL, saved.c_str());

  EXPECT_EQ(lines[12], "0.15");
  EXPECT_EQ(lines[13], "0.5");
  EXPECT_EQ(lines[14], "1.5");
  EXPECT_EQ(lines[36 + 14], "-123");
  EXPECT_EQ(back.damagedLine, 0);
  EXPECT_EQ(back.settings, s);
  for (size_t i = 0; i < readBack.size(); ++i) {
    EXPECT_EQ(readBack[i].first, reads[i].value) << reads[i].line;
    EXPECT_EQ(readBack[i].second, 0) << reads[i].line;
  }
  EXPECT_EQ(comma.damagedLine, 14);
}

TEST(SettingsFile, EveryFieldAndSlotRoundTrips) {
  Settings s;
  s.YobiStr1 = "予備";
  s.YobiFlag2 = true;
  s.KategoriNo = 3;
  s.lngTop = 1234;
  s.lngLeft = -15;
  s.YobiByte11 = 255;
  s.YobiByte17 = 17;
  s.YobiByte27 = 27;
  s.bytCountDown = 9;
  s.sngNigateSec = 0.12f;
  s.BackSpaceMode = true;
  s.blnHidukeHozon = true;
  // Distinct values in every slot, starting at -100000000 for slot 0, make a field written to the
  // wrong line fail the comparison; slot 199 adds INT32_MIN and an empty string.
  for (size_t i = 0; i < kSetteiSize; ++i) {
    s.Settei[i] = static_cast<int32_t>(i * 1000003) - 100000000;
    s.SetteiStr[i] = "欄" + std::to_string(i);
  }
  s.Settei[199] = INT32_MIN;
  s.SetteiStr[199] = "";
  SettingsParse p = parseSettingsText(settingsFileText(s));
  EXPECT_EQ(p.damagedLine, 0);
  EXPECT_EQ(p.settings, s);
}

// Quotes and line breaks are dropped and an emoji becomes a question mark, and
// isSettingsTextAllowed reports false for each of those.
TEST(SettingsFile, TextThatTheFormatCannotHoldIsDroppedOrRefused) {
  const struct {
    const char* text;
    bool allowed;
    const char* stored;  // UTF-8 as it reads back
  } cases[]{
      {"ＭＳ ゴシック", true, "ＭＳ ゴシック"},
      {"say \"hi\"", false, "say hi"},
      {"two\r\nlines", false, "twolines"},
      {"emoji 😀", false, "emoji ?"},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSettingsTextAllowed(c.text), c.allowed) << c.text;
    Settings s;
    s.SetteiStr[KeisaiMei] = c.text;
    std::string text = settingsFileText(s);
    // The written file grows over the fresh one by exactly the CP932 length of the stored text, so
    // nothing else in it changes.
    EXPECT_EQ(text.size(), readWholeFile(fixture("fresh.ymw")).size() + toCp932(c.stored)->size()) << c.text;
    SettingsParse p = parseSettingsText(text);
    EXPECT_EQ(p.damagedLine, 0) << c.text;
    EXPECT_EQ(p.settings.SetteiStr[KeisaiMei], c.stored) << c.text;
  }
}
