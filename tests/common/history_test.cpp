/*
 * Tests that the run-history writers produce fixed-width lines whose CP932 byte length plus CRLF
 * matches the record-size constants. The writers are ZenrirekiLine for finished runs and
 * EscapeLine for interrupted ones. The tests cover how too-wide numbers are clamped, and how
 * UchikiriKiroku and EscKiroku append to per-day files and add to RunCounters. They check that
 * prepareHistoryFolder moves an old folder into place, and that cutHistoryFile splits the same
 * lines back into their fields.
 */
#include <gtest/gtest.h>

#include "TempFolderTest.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/Cp932.h"
#include "common/FileRead.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/WholeFile.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

class HistoryDir : public TempFolderTest {};

// The time of day is seconds since midnight, 21*3600+5*60+33 = 75933, which is printed as
// "21:05:33".
const LocalTime kJan13At210533{{2014, 1, 13}, 21 * 3600 + 5 * 60 + 33};

// The eight laps add up exactly to Total (6.123+…+7.153 = 52.345), so the run is self-consistent.
TimeRec exampleRun() {
  TimeRec r;
  r.Total = 52.345f;
  r.Lap = {6.123f, 6.234f, 6.345f, 6.456f, 6.567f, 6.678f, 6.789f, 7.153f};
  r.Miss = 3;
  return r;
}

const char* kExampleLine =
    "Jan.13.14, 21:05:33, 基本常用,  52.345, XJ,  6.123,  6.234,  6.345,  6.456,  6.567,  6.678,  6.789,  7.153,  3, "
    "12,  90.679%";
const char* kExampleEscape =
    "Jan.13.14, 21:05:33, 基本常用,  23.456,  -,  6.123,  6.234,  6.345,    -  ,    -  ,    -  ,    -  ,    -  ";

// CP932 byte count plus 2 for the CRLF each record ends with; a Japanese category counts two bytes
// per character.
size_t fileBytes(const std::string& utf8Line) { return toCp932(utf8Line)->size() + 2; }

}  // namespace

TEST(HistoryLine, FinishedRunExampleIsByteExact) {
  std::string line = ZenrirekiLine(kJan13At210533, 0, exampleRun(), "XJ", 11, 0);
  EXPECT_EQ(line, kExampleLine);
  EXPECT_EQ(fileBytes(line), kZenrirekiLineBytes);
}

TEST(HistoryLine, InterruptedRunExampleIsByteExact) {
  std::string line = EscapeLine(kJan13At210533, 0, 23.456, {6.123f, 6.234f, 6.345f, 0, 0, 0, 0, 0});
  EXPECT_EQ(line, kExampleEscape);
  EXPECT_EQ(fileBytes(line), kEscapeLineBytes);
  // The 400 s limit: one space and seven characters.
  EXPECT_EQ(toCp932(EscapeLine(kJan13At210533, 0, 400.016, {}))->substr(30, 9), " 400.016,");
}

TEST(HistoryLine, PlaceCategoryAndStabilityColumns) {
  const struct {
    int kategori;
    std::array<float, 8> laps;
    int rankInNo, douchakuSu;
    const char* place;     // columns 108-110
    const char* stable;    // columns 112-120
    const char* category;  // columns 21-25
  } cases[]{
      {0, {6.123f, 6.234f, 6.345f, 6.456f, 6.567f, 6.678f, 6.789f, 7.153f}, 13, 2, " 12", "  90.679%", " 基本常用"},
      {1, {6.5f, 6.5f, 6.5f, 6.5f, 6.5f, 6.5f, 6.5f, 6.5f}, 0, 0, "  1", " 100.000%", " カタカナ"},
      {2, {3, 3, 3, 3, 3, 3, 3, 27}, 99, 0, "100", "   0.000%", " 漢　　字"},
      {3, {5, 5, 5, 5, 5, 5, 5, 9}, 100, 0, "  -", "  36.364%", " 慣用こと"},
      {3, {4, 4, 4, 4, 4, 4, 4, 12}, 100, 5, "  -", "   0.000%", " 慣用こと"},  // m - d = 0
  };
  // The place values in the table show that rankInNo 11 with douchakuSu 0 and rankInNo 13 with
  // douchakuSu 2 both print " 12". A rankInNo of 100 prints "  -" whatever douchakuSu is.
  for (const auto& c : cases) {
    TimeRec r;
    r.Lap = c.laps;
    for (float l : c.laps) r.Total += l;
    std::string line = ZenrirekiLine(kJan13At210533, c.kategori, r, "A", c.rankInNo, c.douchakuSu);
    std::string bytes = *toCp932(line);
    EXPECT_EQ(bytes.size() + 2, kZenrirekiLineBytes) << line;
    // The tail is pure ASCII, so cutting the UTF-8 string by characters matches the columns: 3 for
    // place, a comma, then 9 for stability.
    std::string tail = line.substr(line.size() - 13);  // ascii from column 108
    EXPECT_EQ(tail.substr(0, 3), c.place) << line;
    EXPECT_EQ(tail.substr(4), c.stable) << line;
    EXPECT_EQ(fromCp932(bytes.substr(20, 9)), c.category) << line;
  }
}

// Expected output: Total clamps to 9999.999, and the level keeps only its last three characters,
// "ONG". The laps clamp to 999.999 and -99.999, the misses to 999, and rank 5000 prints as "-".
TEST(HistoryLine, NumbersTooWideForTheirColumnsKeepTheLayout) {
  TimeRec r;
  r.Total = 123456.5f;
  r.Lap = {1234.5f, -1234.5f, 1, 1, 1, 1, 1, 1};
  r.Miss = 12345;
  std::string line = ZenrirekiLine(kJan13At210533, 0, r, "TOOLONG", 5000, 0);
  EXPECT_EQ(fileBytes(line), kZenrirekiLineBytes) << line;
  EXPECT_NE(line.find("9999.999,ONG,999.999,-99.999,"), std::string::npos) << line;
  EXPECT_NE(line.find(",999,  -,   0.000%"), std::string::npos) << line;
  EXPECT_EQ(fileBytes(EscapeLine(kJan13At210533, 0, 1e9, {})), kEscapeLineBytes);
}

TEST_F(HistoryDir, RunsAreAppendedToTheDayFilesAndCounted) {
  RunCounters n;
  const LocalTime nextDay{{2014, 1, 14}, 5};
  EXPECT_EQ(prepareHistoryFolder(dir), "");
  EXPECT_EQ(UchikiriKiroku(dir, kJan13At210533, 0, exampleRun(), "XJ", 11, 0, n), "");
  // Deleting the folder also drops the first line, so the day file later holds only the single
  // line written after this.
  fs::remove_all(dir / "QV全履歴");  // removed while the program runs: made again
  EXPECT_EQ(UchikiriKiroku(dir, kJan13At210533, 0, exampleRun(), "XJ", 11, 0, n), "");
  EXPECT_EQ(UchikiriKiroku(dir, nextDay, 0, exampleRun(), "XJ", 100, 0, n), "");
  // With the flag false nothing is written or counted. With true, 123456 and 100000 differ by
  // 23456, and the recorded total is 23.456.
  EXPECT_EQ(EscKiroku(dir, kJan13At210533, false, 0, 123456, 100000, {6.123f}, n), "");
  EXPECT_FALSE(fs::exists(dir / "QV全履歴" / "140113e.txt"));
  EXPECT_EQ(n.lngEscKaisuu, 0);
  EXPECT_EQ(EscKiroku(dir, kJan13At210533, true, 0, 123456, 100000, {6.123f, 6.234f, 6.345f}, n), "");

  EXPECT_EQ(readWholeFile(dir / "QV全履歴" / "140113t.txt"), *toCp932(kExampleLine) + "\r\n");
  EXPECT_EQ(readWholeFile(dir / "QV全履歴" / "140114t.txt").size(), kZenrirekiLineBytes);
  EXPECT_EQ(readWholeFile(dir / "QV全履歴" / "140113e.txt"), *toCp932(kExampleEscape) + "\r\n");
  // All three finished runs are counted, including the one whose line was deleted with the folder.
  EXPECT_FLOAT_EQ(n.sngUchikiriJikan, 3 * 52.345f);
  EXPECT_EQ(n.lngUchikiriKaisuu, 3);
  EXPECT_FLOAT_EQ(n.sngEscJikan, 23.456f);
  EXPECT_EQ(n.lngEscKaisuu, 1);
}

TEST_F(HistoryDir, OldHistoryFolderIsRenamedOnlyWhenTheNewOneIsMissing) {
  fs::create_directories(dir / "かな全履歴");
  ASSERT_EQ(writeWholeFile(dir / "かな全履歴" / "130101t.txt", "x"), "");
  EXPECT_EQ(prepareHistoryFolder(dir), "");
  EXPECT_EQ(readWholeFile(dir / "QV全履歴" / "130101t.txt"), "x");
  EXPECT_FALSE(fs::exists(dir / "かな全履歴"));

  // The new folder already exists now, so the old one is left in place and nothing is overwritten.
  fs::create_directories(dir / "かな全履歴");
  EXPECT_EQ(prepareHistoryFolder(dir), "");
  EXPECT_TRUE(fs::exists(dir / "かな全履歴"));
  EXPECT_EQ(readWholeFile(dir / "QV全履歴" / "130101t.txt"), "x");
}

TEST(HistoryLine, ViewersCutWhatTheWriterPuts) {
  std::string file = *toCp932(kExampleLine) + "\r\n" + *toCp932(kExampleEscape) + "\r\n" +
                     *toCp932(ZenrirekiLine(kJan13At210533, 2, exampleRun(), "A", 99, 0));  // no line end
  // The last record has no CRLF and is still returned as a third entry.
  std::vector<HistoryLineCuts> cuts = cutHistoryFile(file);
  ASSERT_EQ(cuts.size(), 3u);
  const HistoryLineCuts& f = cuts[0];
  EXPECT_EQ(f.date, "Jan.13.14");
  EXPECT_EQ(f.time, "21:05:33");
  EXPECT_EQ(f.category, " 基本常用");
  EXPECT_EQ(f.total, " 52.345");
  EXPECT_EQ(f.level, "XJ");
  EXPECT_EQ(f.laps[0], " 6.123");
  EXPECT_EQ(f.laps[7], " 7.153");
  EXPECT_EQ(f.misses, " 3");
  // The viewer's place field is narrower than the written " 12", so it reads "12".
  EXPECT_EQ(f.place, "12");
  EXPECT_EQ(f.stability, " 90.679%");
  const HistoryLineCuts& e = cuts[1];
  EXPECT_EQ(e.total, " 23.456");
  EXPECT_EQ(e.level, " -");
  EXPECT_EQ(e.laps[2], " 6.345");
  EXPECT_EQ(e.laps[3], "   -  ");
  EXPECT_EQ(e.laps[7], "   -  ");
  // An escape line has no misses, place or stability columns, so all three come back empty.
  EXPECT_EQ(e.misses + e.place + e.stability, "");
  EXPECT_EQ(cuts[2].category, " 漢　　字");
  EXPECT_EQ(cuts[2].place, " -");  // place 100 reads as not placed
  EXPECT_EQ(cuts[2].level, " A");

  // The "e" suffix is matched case-insensitively, and a name without the date part is rejected.
  EXPECT_TRUE(isEscapeHistoryFileName("140113e.txt"));
  EXPECT_TRUE(isEscapeHistoryFileName("140113E.TXT"));
  EXPECT_FALSE(isEscapeHistoryFileName("140113t.txt"));
  EXPECT_FALSE(isEscapeHistoryFileName("e.txt"));
}
