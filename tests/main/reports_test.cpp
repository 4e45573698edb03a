/*
 * Checks the report writers against fixture files. The detail text is built from a synthetic
 * keystroke record, and the top-99 list from a saved time table, including its file name, writing
 * over a read-only earlier report, and failing when its folder cannot be made. sampleDetail and
 * sampleTable build the inputs deterministically. lineCount counts CRLF line ends, so a layout can
 * be checked without a fixture.
 */
#include <gtest/gtest.h>

#include "TempFolderTest.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/FileRead.h"
#include "common/TimeFile.h"
#include "common/WholeFile.h"
#include "main/DetailText.h"
#include "main/Top99.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// YOMI_FIXTURES is a build-time definition naming the folder of expected outputs.
fs::path fixture(const char* name) { return fs::path(YOMI_FIXTURES) / "settings" / name; }

class ReportDir : public TempFolderTest {};

// Words of 2, 3, 4, 5, 2, ... kana, each followed by a separator; the 63rd
// word is cut off at position 279. Every 7th position from 3 had a miss.
DtldRec sampleDetail() {
  static const char* kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
  auto rec = std::make_unique<DtldRec>();
  size_t p = 0;
  // Each group of four words takes 3+4+5+6 = 18 positions, so 15 groups fill 270. Words 60 and 61
  // reach 277, and word 62 gets only three kana (277 to 279) before p hits 280, so no separator
  // follows it.
  for (int word = 0; p < 280; ++word) {
    rec->Goku[static_cast<size_t>(word)] = "語" + std::to_string(word);
    for (int c = 0; c < 2 + word % 4 && p < 280; ++c, ++p) {
      rec->Moji[p] = kana[p % 10];
      rec->GoNo[p] = word;
    }
    if (p < 280) {
      rec->Moji[p] = "_";
      rec->GoNo[p++] = DtldSeparator;
    }
  }
  for (size_t i = 0; i < 280; ++i) {
    rec->KeyTime[i] = static_cast<float>(100 + (i * 37) % 250);
    // Positions 3, 10, …, 276 get a positive miss time, so MissCount ends at 40. Every other
    // position gets -1 to -5, which is not counted.
    rec->MissTime[i] = i % 7 == 3 ? static_cast<float>(30 + i) : -static_cast<float>(i % 5) - 1;
    if (rec->MissTime[i] > 0) ++rec->MissCount;
  }
  for (size_t k = 0; k < 8; ++k) {
    // Laps run from 5 to 5.875 in steps of 0.125, adding 43.5 to TotalTime.
    rec->LapTime[k] = 5 + 0.125f * static_cast<float>(k);
    rec->TotalTime += rec->LapTime[k];
  }
  return *rec;
}

TimeRec row(std::array<float, 8> laps, int miss, const char* date) {
  TimeRec r;
  r.Name = "名";
  r.Lap = laps;
  // Total accumulates the laps, so eight 5 s laps give 40.
  for (float l : laps) r.Total += l;
  r.Miss = miss;
  r.Tasseibi = date;
  return r;
}

// Ties in rows 2 and 3, a BackSpace-mode date, laps faster than the first
// place's mean lap, a run with a negative stability, then an empty row.
void sampleTable(TimeTable& t) {
  // Rows after index 4 keep EmptyTime and count as empty.
  for (TimeRec& r : t) r.Total = EmptyTime;
  t[0] = row({5, 5, 5, 5, 5, 5, 5, 5}, 0, "14.01.13");
  t[1] = row({5, 5, 5, 5, 5, 5, 5, 9}, 2, "14.01.14 *");
  // Totals are 40, 44, 45.5, 45.5 and 48, so indices 2 and 3 tie.
  t[2] = row({5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 5.5f, 7}, 1, "14.01.15");
  t[3] = row({6, 6, 6, 6, 5, 5, 5, 6.5f}, 0, "14.01.16");
  t[4] = row({3, 3, 3, 3, 3, 3, 3, 27}, 12, "14.01.17");
}

size_t lineCount(const std::string& s) {
  size_t n = 0;
  // Searching again from p+2 counts each CRLF once; a bare LF is not counted.
  for (size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
  return n;
}

}  // namespace

TEST_F(ReportDir, DetailTextMatchesItsFixtureAndIsReplacedThenDeleted) {
  const DtldRec rec = sampleDetail();
  ASSERT_EQ(DetailTxtHozon(dir, 0, DtldRec{}), "");
  ASSERT_EQ(DetailTxtHozon(dir, 3, rec), "");
  const std::string written = readWholeFile(dir / "Detail.txt");
  EXPECT_EQ(written, readWholeFile(fixture("Detail.txt")));
  EXPECT_EQ(lineCount(written), static_cast<size_t>(kDetailTextLines));
  // The 17 bytes are five 3-byte UTF-8 characters plus CRLF.
  EXPECT_EQ(DetailText(2, rec).substr(0, 17), "ミナモ漢字\r\n");
  deleteDetailTxt(dir);
  EXPECT_FALSE(fs::exists(dir / "Detail.txt"));
  deleteDetailTxt(dir);  // nothing to delete: no error
}

TEST_F(ReportDir, Top99MatchesItsFixtureAndNamesItsFileByTheOption) {
  TimeTable t{};
  sampleTable(t);
  ASSERT_EQ(saveTimeTable(dir, 2, t), "");
  const Date jan13{2014, 1, 13}, jan14{2014, 1, 14};

  Top99Result a = Top99Shutsuryoku(dir, 2, false, jan13);
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(a.path, dir / "QVTOP99" / "KNJKTP99.txt");
  EXPECT_EQ(readWholeFile(a.path), readWholeFile(fixture("top99.txt")));

  // Replacing the permissions leaves owner read only, yet the next report must still succeed with
  // the same content.
  fs::permissions(a.path, fs::perms::owner_read, fs::perm_options::replace);  // an earlier read-only report
  EXPECT_EQ(Top99Shutsuryoku(dir, 2, false, jan14).error, "");
  EXPECT_EQ(readWholeFile(a.path), readWholeFile(fixture("top99.txt")));

  // With the dated option the name carries the date as YYMMDD, giving one file per day.
  EXPECT_EQ(Top99Shutsuryoku(dir, 2, true, jan13).path, dir / "QVTOP99" / "KNJK140113.txt");
  EXPECT_EQ(Top99Shutsuryoku(dir, 2, true, jan14).path, dir / "QVTOP99" / "KNJK140114.txt");
  EXPECT_TRUE(fs::exists(dir / "QVTOP99" / "KNJK140113.txt"));

  Top99Result empty = Top99Shutsuryoku(dir, 0, false, jan13);  // no top-table file for category 0
  EXPECT_EQ(empty.path, dir / "QVTOP99" / "KHJKTP99.txt");
  EXPECT_EQ(readWholeFile(empty.path), readWholeFile(fixture("top99_empty.txt")));
}

TEST(Top99, ListsAtMost99RunsAndStopsAtTheFirstRowWithoutATime) {
  const struct {
    float stop;      // Total of row 50 (or nothing when 0)
    size_t rows;     // rows listed
  } cases[]{{0, 99}, {999.9f, 50}, {9.99f, 50}, {999.5f, 50}, {999.0f, 99}, {10.0f, 99}};
  for (const auto& c : cases) {
    TimeTable t{};
    for (size_t i = 0; i < 110; ++i) t[i] = row({5, 5, 5, 5, 5, 5, 5, 5.f + static_cast<float>(i) / 100}, 0, "14.01.13");
    // Laps make totals 40 to 41.09 in order. Per the cases, 9.99, 999.5 and 999.9 end the list at
    // row 50, while 10.0 and 999.0 count as times. The 110 rows then give 99 listed, that is 307
    // lines.
    if (c.stop != 0) t[50].Total = c.stop;
    // 3 titles, 3 headers, 3 x rows, 3 empty lines and the summary
    EXPECT_EQ(lineCount(Top99Text(0, t)), 10 + 3 * c.rows) << c.stop;
  }
}

TEST_F(ReportDir, ReportThatCannotBeWrittenIsReported) {
  // A regular file occupies the report folder's path, so the folder cannot be created.
  ASSERT_EQ(writeWholeFile(dir / "QVTOP99", "a file where the folder should be"), "");
  Top99Result r = Top99Shutsuryoku(dir, 0, false, {2014, 1, 13});
  EXPECT_NE(r.error, "");
}
