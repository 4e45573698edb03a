/*
 * Tests how the weak-word list is built from a poor-words table. Each record's sample mean is
 * compared with a bound derived from the best total and the threshold. Weak records are sorted
 * slowest first, capped at one hundred, and each carries its word, reading and pattern. The tests
 * also cover the target speed and captions, the kana to watch from a kana file, the parsing of the
 * threshold entry, and clearing a mastered word. Clearing rewrites the table file whole, and the
 * list is then rebuilt from the reloaded file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "TempFolderTest.h"
#include "common/Kategori.h"
#include "common/WholeFile.h"
#include "weak/NigateList.h"

using namespace yomi;

namespace {

namespace fs = std::filesystem;

// Builds a full-size table in which only the given records get samples.
PoorTable table(std::initializer_list<std::pair<int, std::vector<float>>> secs) {
  PoorTable t(PoorRecords);
  for (const auto& [r, s] : secs)
    for (size_t j = 0; j < s.size(); ++j) t[static_cast<size_t>(r)].Sec[j] = s[j];
  return t;
}

// Record numbers in list order, so one comparison checks both membership and order.
std::vector<int32_t> listed(const NigateList& l) {
  std::vector<int32_t> v;
  for (const auto& i : l.items) v.push_back(i.NigateNo);
  return v;
}

}  // namespace

TEST(NigateList, WeakWordsSlowestFirst) {
  struct Case {
    const char* what;
    PoorTable t;
    float best, threshold;
    std::vector<int32_t> expected;
  };
  // The bound is best / 280 plus the threshold: 56 / 280 = 0.2, plus 0.15, gives 0.35, and a mean
  // must be above it.
  const float bound = 56.0f / 280.0f + 0.15f;  // 0.35
  // With a best of 999.9 the bound is about 3.571 + 0.15, above every mean here. In the damaged
  // case record 1 keeps only 0.2, record 2 stops at once, record 3 keeps 0.9, and record 4
  // averages two float-max samples.
  const Case cases[] = {
      {"no samples", PoorTable(PoorRecords), 56, 0.15f, {}},
      {"equal means keep record order", table({{9, {0.5f}}, {3, {0.5f}}, {5, {0.6f}}}), 56, 0.15f, {5, 3, 9}},
      {"a mean on the bound is not weak", table({{1, {bound}}, {2, {std::nextafter(bound, 1.0f)}}}), 56, 0.15f, {2}},
      {"Sec(0) = 0 is never weak", table({{4, {0, 0.9f, 0.9f}}}), 56, 0.15f, {}},
      {"best 0: the threshold alone", table({{1, {0.15f}}, {2, {0.16f}}}), 0, 0.15f, {2}},
      {"a table saved empty", table({{1, {3.5f}}, {2, {3.6f}}}), 999.9f, 0.15f, {}},
      {"a record past the word list", table({{2154, {0.9f}}, {2155, {0.9f}}, {3500, {0.9f}}}), 56, 0.15f, {2154}},
      {"a damaged sample ends the samples",
       table({{1, {0.2f, std::numeric_limits<float>::quiet_NaN(), 0.9f}},
              {2, {-0.5f, 0.9f}},
              {3, {0.9f, std::numeric_limits<float>::infinity()}},
              {4, {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}}}),
       56, 0.15f, {4, 3}},
  };
  for (const Case& c : cases) {
    const NigateList l = MakeNigateList(c.t, c.best, c.threshold, 0);
    EXPECT_EQ(listed(l), c.expected) << c.what;
    EXPECT_EQ(l.NigateSouSu, static_cast<int32_t>(c.expected.size())) << c.what;
    EXPECT_EQ(nigateLabel1(l.NigateSu()), c.expected.empty() ? kNigateNoData : kNigateChoose) << c.what;
    // AveSec must stay finite even for record 4's float-max samples, so the mean cannot overflow.
    for (float v : l.AveSec) EXPECT_TRUE(std::isfinite(v)) << c.what;
  }
}

TEST(NigateList, OverOneHundredWeakWordsListsTheSlowest) {
  PoorTable t(PoorRecords);
  // Means rise with the record number from 0.40 to 1.69, all above the 0.15 bound that a best of 0
  // gives.
  for (int r = 0; r < 130; ++r) t[static_cast<size_t>(r)].Sec[0] = 0.4f + 0.01f * static_cast<float>(r);
  const NigateList l = MakeNigateList(t, 0, 0.15f, 0);
  EXPECT_EQ(l.NigateSouSu, 130);
  ASSERT_EQ(l.NigateSu(), 100);
  // The cap keeps the hundred slowest, records 129 down to 30.
  EXPECT_EQ(l.items.front().NigateNo, 129);
  EXPECT_EQ(l.items.back().NigateNo, 30);
}

TEST(NigateList, ItemsCarryTheWordAndTheFigures) {
  PoorTable t(PoorRecords);
  PoorRec& r = t[3];
  r.Sec = {0.5f, 0.6f, 0.7f, 0, 0.9f};
  r.Loss = {0.3f, -0.3f, 0, 0, 5.0f};  // only positive losses of the three samples count
  const NigateList l = MakeNigateList(t, 56, 0.15f, 0);
  ASSERT_EQ(l.NigateSu(), 1);
  EXPECT_EQ(l.items[0].goku, "あいまい");
  EXPECT_EQ(l.items[0].NigateYomi, "あいまい");
  EXPECT_EQ(l.items[0].NigatePtn, "１１１１");
  const SelectionFigures f = selectionFigures(l, 0);
  // The mean of the three samples before the zero is (0.5 + 0.6 + 0.7) / 3 = 0.600. The misses
  // give (0.3 + 0 + 0) / 3 = 0.100.
  EXPECT_EQ(f.lblMoku, "0.600");
  EXPECT_EQ(f.lblMiss, "0.100");
  EXPECT_EQ(f.samples, "3");
  // An index past the list's end gives kNoFigure.
  EXPECT_EQ(selectionFigures(l, 1).lblMoku, kNoFigure);
}

TEST(NigateList, TargetSpeedAndCaptions) {
  struct Case {
    float best;
    const char* text;
    float top;
  } const cases[] = {{0, "0.000", 0}, {999.9f, "3.571", 3.571f}, {70, "0.250", 0.25f}, {56.07f, "0.200", 0.2f}};
  for (const Case& c : cases) {
    const TargetSpeed s = targetSpeed(c.best);
    EXPECT_EQ(s.lblNow, c.text) << c.best;
    EXPECT_EQ(s.TopSecPerKey, c.top) << c.best;
  }
  EXPECT_EQ(nigateCaption(0), "ヨミウチミナモ 〔 基本常用語 〕 苦手語句練習");
  EXPECT_EQ(nigateCaption(2), "ヨミウチミナモ 〔 漢　字 〕　苦手語句練習");
}

TEST(NigateList, KanaToWatch) {
  auto fill = [](BptnFile& f, int slot, std::vector<float> v) {
    for (size_t i = 0; i < v.size(); ++i) f.Kana[static_cast<size_t>(slot)].Time[i] = v[i];
  };
  BptnFile f{};
  fill(f, 5, {0.3f});           // か
  fill(f, 0, {0.3f});           // あ: ties go to the lower slot
  fill(f, 65, {0.2f, 0.3f});    // ゛ 0.25
  fill(f, 70, {0.22f});         // ー
  fill(f, 60, {0.1f});          // っ
  fill(f, 71, {9.0f});          // beyond the slots looked at
  fill(f, 80, {9.0f});
  // A full record is averaged over 50 places even after a gap: 0.5 + 0.5 -> 0.02.
  fill(f, 47, std::vector<float>(50, 0));
  f.Kana[47].Time[0] = 0.5f;
  f.Kana[47].Time[49] = 0.5f;
  const std::array<std::string, 10> hira{"あ", "か", "゛", "ー", "っ", "ん", "-", "-", "-", "-"};
  const std::array<std::string, 10> kata{"ア", "カ", "゛", "ー", "ッ", "ン", "-", "-", "-", "-"};
  // The kana run slowest first: あ and か at 0.3, ゛ at 0.25, ー at 0.22, っ at 0.1, then ん at 0.02.
  // Places left over read "-".
  EXPECT_EQ(ChuuiKana(f, 0), hira);
  EXPECT_EQ(ChuuiKana(f, 1), kata);
  // An empty file gives ten dashes.
  EXPECT_EQ(ChuuiKana(BptnFile{}, 2), (std::array<std::string, 10>{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
}

TEST(NigateList, ThresholdEntry) {
  struct Case {
    const char* text;
    InputCheck check;
    float value;
  } const cases[] = {
      {"0.01", InputCheck::Ok, 0.01f},       {"0.50", InputCheck::Ok, 0.5f},
      {"0.5", InputCheck::Ok, 0.5f},         {".155", InputCheck::Ok, 0.155f},
      {"0.51", InputCheck::OutOfRange, 0},   {"0", InputCheck::OutOfRange, 0},
      {"1", InputCheck::OutOfRange, 0},      {"0.009", InputCheck::OutOfRange, 0},
      {"0.150", InputCheck::OutOfRange, 0},  {"", InputCheck::NotNumber, 0},
      {"abc", InputCheck::NotNumber, 0},     {"0.1x5", InputCheck::NotNumber, 0},
      {"あいうえおか", InputCheck::NotNumber, 0},
  };
  // The value is set only on Ok; on every failure it stays at 0.
  for (const Case& c : cases) {
    float v = 0;
    EXPECT_EQ(checkNigateSec(c.text, v), c.check) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // Trailing zeros are dropped, so 0.5 prints as "0.5".
  EXPECT_EQ(nigateSecText(0.15f), "0.15");
  EXPECT_EQ(nigateSecText(0.155f), "0.155");
  EXPECT_EQ(nigateSecText(0.5f), "0.5");
}

// Each test gets a temporary directory, dir, from the fixture.
class NigateClear : public TempFolderTest {};

TEST_F(NigateClear, WritesTheWholeFileAndRebuilds) {
  // A short file: record 3 weak, record 8 weak, nothing after 800 bytes.
  PoorTable t = table({{3, {0.8f, 0.8f}}, {8, {0.7f}}});
  const fs::path file = dir / kategoriFileName("Poor", 0);
  // Only the first 800 bytes are written. The short file still loads, and records 3 and 8 are both
  // weak.
  ASSERT_EQ(writeWholeFile(file, encodePoorTable(t).substr(0, 800)), "");
  PoorTable read = loadPoorTable(dir, 0);
  NigateList l = MakeNigateList(read, 56, 0.15f, 0);
  ASSERT_EQ(listed(l), (std::vector<int32_t>{3, 8}));

  // Clearing record 3 rewrites the whole file, so it grows to PoorFileBytes.
  ASSERT_EQ(NigateKokufuku(dir, 0, read, 3), "");
  EXPECT_EQ(fs::file_size(file), PoorFileBytes);
  l = MakeNigateList(loadPoorTable(dir, 0), 56, 0.15f, 0);
  EXPECT_EQ(listed(l), (std::vector<int32_t>{8}));

  // The last word mastered: nothing left to list.
  read = loadPoorTable(dir, 0);
  ASSERT_EQ(NigateKokufuku(dir, 0, read, 8), "");
  l = MakeNigateList(loadPoorTable(dir, 0), 56, 0.15f, 0);
  EXPECT_EQ(nigateLabel1(l.NigateSu()), kNigateNoData);

  // Two later typings bring the word back on their mean.
  PoorTable later = loadPoorTable(dir, 0);
  later[3].push(0.2f, 0);
  later[3].push(0.6f, 0);
  l = MakeNigateList(later, 56, 0.15f, 0);
  ASSERT_EQ(listed(l), (std::vector<int32_t>{3}));
  // The two new samples give a mean of (0.2 + 0.6) / 2 = 0.400, above the 0.35 bound.
  EXPECT_EQ(selectionFigures(l, 0).lblMoku, "0.400");
  EXPECT_EQ(selectionFigures(l, 0).samples, "2");
}

TEST_F(NigateClear, AFailedWriteKeepsTheWord) {
  PoorTable t = table({{3, {0.8f}}});
  // Something that is not a file stands where the file would be written.
  fs::create_directories(dir / kategoriFileName("Poor", 0) / "x");
  const std::string err = NigateKokufuku(dir, 0, t, 3);
  EXPECT_NE(err.find(kategoriFileName("Poor", 0)), std::string::npos) << err;
  // A failed clear leaves the in-memory table as it was, so the word stays on the list.
  EXPECT_EQ(t[3].Sec[0], 0.8f);
  EXPECT_EQ(listed(MakeNigateList(t, 56, 0.15f, 0)), (std::vector<int32_t>{3}));
}
