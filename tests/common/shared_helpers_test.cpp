/*
 * Checks small shared helpers. These are twip scaling and font sizes per display size, squeezing
 * text into a width, and points from category times. They also cover the file helpers that create
 * record files, list folders and turn errno values into Japanese messages naming the file. Folder
 * tests run in a temporary folder from TempFolderTest.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>

#include "TempFolderTest.h"
#include "common/Files.h"
#include "common/Geometry.h"
#include "common/Points.h"

namespace yomi {
namespace {

namespace fs = std::filesystem;

// Results are multiples of 15, rounded to the nearest. 1000 × 1.357 = 1357 is 90.47 steps, giving
// 1350; 1000 is 66.7 steps, giving 1005; 7 rounds to 0, and -22 mirrors 22.
TEST(Geometry, ScaledValuesRoundToWholePixels) {
  struct Case {
    double design, factor;
    int twips;
  } cases[] = {{1000, 1.357, 1350}, {1000, 1.0, 1005}, {22, 1.0, 15}, {7, 1.0, 0}, {-22, 1.0, -15}};
  for (const Case& c : cases) EXPECT_EQ(scaleTwips(c.design, c.factor), c.twips) << c.design << " x " << c.factor;
  EXPECT_EQ(scaleRect({100, 200, 300, 400}, 1.143), (TwipRect{120, 225, 345, 450}));
}

TEST(Geometry, FontSizesFollowTheTablePerDisplaySize) {
  const double table[4][6] = {
      {9, 12, 11, 10, 9, 8}, {9.75, 14, 12, 11, 9.75, 9}, {11.25, 16, 14, 12, 11.25, 10}, {12, 18, 16, 14, 12, 11}};
  for (const auto& row : table)
    for (int s = 1; s <= 5; ++s) EXPECT_DOUBLE_EQ(scaledFontSize(row[0], s), row[s]) << row[0] << " at " << s;
  EXPECT_DOUBLE_EQ(scaledFontSize(10, 1, 1.357), 13.5);  // outside the table: factor, quarter points
}

// Stretch is a whole percent rounded down: 39 / 43 is 90.7 %, so 90. It never goes below 70;
// fitting 100 into 56, the 70 % stretch leaves 70, and size 0.8 brings it to 56.
TEST(Geometry, TextTooWideIsNarrowedThenMadeSmaller) {
  struct Case {
    double advance, room;
    TextFit fit;
  } cases[] = {
      {40, 40, {}},                   // fits exactly
      {0, 0, {}},                     // nothing to draw
      {43, 0, {}},                    // no room at all: left as it is
      {43, 39, {90, 1.0}},            // 90.7 %: never wider than the room
      {100, 70, {70, 1.0}},           // the narrowest stretch
      {100, 56, {70, 0.8}},           // beyond it, smaller as well
  };
  for (const Case& c : cases) {
    const TextFit f = fitText(c.advance, c.room);
    EXPECT_EQ(f.stretch, c.fit.stretch) << c.advance << " in " << c.room;
    EXPECT_NEAR(f.size, c.fit.size, 1e-9) << c.advance << " in " << c.room;
    if (c.room > 0) {
      EXPECT_LE(c.advance * f.stretch / 100 * f.size, c.room * (1 + 1e-12));
    }
  }
}

// Category 0 scores twice category 1 for the same time, 421754 against 210877. Times of 256 or
// more, zero, negative, infinite or NaN score 0, so totalPoints gains nothing from the 0 and 400
// entries.
TEST(Points, CategoryPointsAndMean) {
  struct Case {
    int k;
    float t;
    int64_t points;
  } cases[] = {
      {0, 45.123f, 421754}, {1, 45.123f, 210877}, {1, 256.0f, 0},  {0, 255.999f, 2},
      {2, 255.999f, 1},     {3, 300.0f, 0},       {1, 0.0f, 0},    {1, -3.0f, 0},
      {1, std::numeric_limits<float>::infinity(), 0}, {1, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(categoryPoints(c.k, c.t), c.points) << c.k << " " << c.t;
  EXPECT_EQ(categoryMillis(45.1235f), 45124);
  EXPECT_EQ(totalPoints({45.123f, 45.123f, 0, 400}), 421754 + 210877);
  EXPECT_FLOAT_EQ(overallMeanTime({10, 20, 30, 40}), 22.0f);
}

class FilesHelpers : public TempFolderTest {};

TEST_F(FilesHelpers, EnsureRecordFileCreatesOnlyMissingFiles) {
  const auto p = dir / "TimeKHJK.log";
  EXPECT_EQ(ensureRecordFile(p), "");
  EXPECT_TRUE(fs::exists(p));
  EXPECT_EQ(fs::file_size(p), 0u);
  { std::ofstream(p, std::ios::binary) << "abc"; }
  EXPECT_EQ(ensureRecordFile(p), "");
  EXPECT_EQ(fs::file_size(p), 3u);
}

// Names sort ignoring case, so 150101e precedes 150101T.TXT. The filter drops notes.doc, the
// folder named like a file is left out, and a missing folder yields an empty list with listed
// false.
TEST_F(FilesHelpers, ListFolderInNameOrderIgnoringCase) {
  for (const char* n : {"141231t.txt", "150101T.TXT", "150101e.txt", "notes.doc", "0001Boot.txt"})
    std::ofstream(dir / n) << "";
  fs::create_directory(dir / "150102t.txt");  // a folder is never a file
  bool listed = false;
  auto names = listFolder(dir, [](std::string_view n) { return n.size() > 4 && n.substr(n.size() - 4) != ".doc"; },
                          &listed);
  EXPECT_TRUE(listed);
  EXPECT_EQ(names, (std::vector<std::string>{"0001Boot.txt", "141231t.txt", "150101e.txt", "150101T.TXT"}));
  names = listFolder(dir / "missing", nullptr, &listed);
  EXPECT_FALSE(listed);
  EXPECT_TRUE(names.empty());
}

}  // namespace
TEST_F(FilesHelpers, FailuresNameTheFileAndTheReasonInJapanese) {
  struct Case {
    int err;
    const char* text;
  } cases[] = {{EACCES, "BptnKHJK.log（書き込みが許可されていません）"},
               {EROFS, "BptnKHJK.log（書き込みが許可されていません）"},
               {ENOSPC, "BptnKHJK.log（ディスクに空きがありません）"},
               {EISDIR, "BptnKHJK.log（同じ名前のフォルダーがあります）"},
               {EIO, "BptnKHJK.log（エラー番号 5）"}};
  for (const Case& c : cases) EXPECT_EQ(fileFailure(dir / "BptnKHJK.log", c.err), c.text) << c.err;
  // A read that fails says so, not that writing was refused.
  EXPECT_EQ(readFailure(dir / "TimeKHJK.log", EACCES), "TimeKHJK.log（読み込みが許可されていません）");
  EXPECT_EQ(readFailure(dir / "TimeKHJK.log", EIO), "TimeKHJK.log（読み込み中に入出力エラーが起きました）");
  // A write over a folder of the same name fails with such a message, and
  // leaves no temporary file behind.
  fs::create_directories(dir / "PoorKHJK.log");
  EXPECT_EQ(writeWholeFile(dir / "PoorKHJK.log", "x"), "PoorKHJK.log（同じ名前のフォルダーがあります）");
  // The listing is empty: no temporary file remains, and the blocking folder itself is not listed.
  EXPECT_EQ(listFolder(dir, nullptr).size(), 0u);
}

}  // namespace yomi
