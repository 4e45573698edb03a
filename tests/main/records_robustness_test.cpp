// Damaged record files: every reader takes thousands of deterministic
// mutations and truncations of valid files, and random bytes, without a read
// out of bounds (run under the sanitizers); what the bytes no longer reach
// reads as the empty values, and the updates run on whatever was read. A file
// not read exactly is kept as its copy before the save.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "RecordDamage.h"
#include "TempFolderTest.h"
#include "common/FileRead.h"
#include "main/RecordLoad.h"
#include "main/RecordUpdates.h"

using namespace yomi;
namespace fs = std::filesystem;
using yomi::test::damage;
using yomi::test::randomBytes;
using yomi::test::validDtld;
using yomi::test::validTimeFile;

namespace {

std::string validPastFile() {
  PastTable t{};
  for (int d = 0; d < 365; ++d) PastKoushin(t, d % 4, 40.0f + static_cast<float>(d % 9), "d" + std::to_string(d), d % 5);
  return encodePastTable(t);
}

std::string validBptnFile() {
  auto f = std::make_unique<BptnFile>();
  auto d = validDtld();
  KanaBetsuKiroku(*f, (*d)[0]);
  return encodeBptnFile(*f);
}

std::string validPoorFile() {
  PoorTable t(PoorRecords);
  for (size_t i = 0; i < t.size(); i += 3) t[i].push(0.25f, 0.125f);
  return encodePoorTable(t);
}

// Runs body on n damaged copies of valid and on random byte strings.
void feed(const std::string& valid, int n, const std::function<void(const std::string&)>& body) {
  std::mt19937 rng(12345);
  std::string copy;  // one buffer for every damaged copy
  for (int i = 0; i < n; ++i) {
    damage(valid, rng, copy);
    body(copy);
  }
  for (int i = 0; i < n / 20; ++i) body(randomBytes(rng, rng() % (valid.size() + 64)));
}
}  // namespace

TEST(DamagedRecords, TopTable) {
  const std::string valid = validTimeFile();
  const TimeTable good = decodeTimeTable(valid);
  auto dtld = validDtld();
  feed(valid, 3000, [&](const std::string& bytes) {
    TimeTable t = decodeTimeTable(bytes);
    if (bytes.size() < valid.size() && valid.compare(0, bytes.size(), bytes) == 0) {
      // A short file: whole rows before the cut as written, cleared rows after it.
      size_t whole = 0;
      RecordReader r(bytes);
      while (whole < TimeRows) {
        readTimeRec(r);
        if (r.exhausted()) break;
        ++whole;
      }
      for (size_t i = 0; i < TimeRows; ++i) {
        if (i < whole) {
          ASSERT_EQ(t[i], good[i]);
        } else if (i > whole) {
          ASSERT_EQ(t[i], TimeRec{});
        }
      }
    }
    TimeTblEmptyValues(t);
    for (size_t i = 0; i < 100; ++i) ASSERT_GT(t[i].Total, 0.0f);
    DtldTable& d = *dtld;
    SpeedTop10Koushin(t, d[0]);
    TopLapKoushin(t, good[0]);
    RankInInput in;
    in.Konkai = good[0];
    in.RomajiSu280 = 400;
    const RankInResult res = RankIn(t, d, in);
    ASSERT_LE(res.RankInNo, 100);
    ASSERT_LE(res.DouchakuSu, res.RankInNo);
    RankInSetName(t, res.RankInNo, "", 0);
    ASSERT_FALSE(encodeTimeTable(t).empty());
  });
}

TEST(DamagedRecords, DetailFile) {
  auto validTable = validDtld();
  const std::string valid = encodeDtldTable(*validTable);
  auto t = std::make_unique<DtldTable>();
  auto bptn = std::make_unique<BptnFile>();
  PoorTable poor(PoorRecords);
  std::vector<int32_t> idx(201, 3500);
  feed(valid, 600, [&](const std::string& bytes) {
    (void)decodeDtldTable(bytes, *t);  // what each cut reads as is checked below
    if (bytes.size() < static_cast<size_t>(EmptyDtldRecBytes) && valid.compare(0, bytes.size(), bytes) == 0) {
      for (size_t r = 1; r < 4; ++r) ASSERT_EQ((*t)[r], DtldRec{});
    }
    // The updates on whatever was read: no index taken from the file is trusted.
    const BurstSpeeds b = burstSpeeds((*t)[0]);
    ASSERT_TRUE(b.minSumMs >= 1 || b.minSumMs != b.minSumMs);
    KanaBetsuKiroku(*bptn, (*t)[0]);
    PoorKoushin(poor, (*t)[0], idx);
    ASSERT_EQ(encodeBptnFile(*bptn).size(), BptnFileBytes);
  });
}

// One table and one output string serve every damaged copy: what a copy does
// not reach must read as zeros whatever the one before left there.
TEST(DamagedRecords, SampleFilesKeepTheirSize) {
  auto f = std::make_unique<BptnFile>();
  PoorTable t;
  std::string out;
  for (const std::string& valid : {validBptnFile(), validPoorFile()}) {
    feed(valid, 1000, [&](const std::string& bytes) {
      if (valid.size() == BptnFileBytes) {
        decodeBptnFile(bytes, *f);
        out = encodeBptnFile(*f);
        ASSERT_EQ(out.size(), BptnFileBytes);
        const size_t kept = std::min(bytes.size(), BptnFileBytes);
        ASSERT_EQ(out.compare(0, kept, bytes, 0, kept), 0);
        ASSERT_EQ(out.find_first_not_of('\0', kept), std::string::npos);
      } else {
        decodePoorTable(bytes, t);
        ASSERT_EQ(t.size(), static_cast<size_t>(PoorRecords));
        encodePoorTable(t, out);
        ASSERT_EQ(out.size(), PoorFileBytes);
        const size_t kept = std::min(bytes.size(), PoorFileBytes);
        ASSERT_EQ(out.compare(0, kept, bytes, 0, kept), 0);
        ASSERT_EQ(out.find_first_not_of('\0', kept), std::string::npos);
      }
    });
  }
}

TEST(DamagedRecords, DayRecordFile) {
  const std::string valid = validPastFile();
  const PastTable good = decodePastTable(valid);
  feed(valid, 3000, [&](const std::string& bytes) {
    PastTable t = decodePastTable(bytes);
    if (bytes.size() < valid.size() && valid.compare(0, bytes.size(), bytes) == 0) {
      // Whole records before the cut as written, empty ones after it.
      size_t whole = 0;
      RecordReader r(bytes);
      while (whole < PastDays) {
        readPastDay(r);
        if (r.exhausted()) break;
        ++whole;
      }
      for (size_t i = 0; i < PastDays; ++i) {
        if (i < whole) {
          ASSERT_EQ(t[i], good[i]);
        } else if (i > whole) {
          ASSERT_EQ(t[i], PastDay{});
        }
      }
    }
    PastKoushin(t, 2, 45.0f, "14.01.13", 0);
    PastKoushin(t, 2, 44.0f, "14.01.13", 1);
    ASSERT_EQ(t[0].Hiduke, "14.01.13");
    ASSERT_FALSE(encodePastTable(t).empty());
  });
}

// ---- Files read exactly or kept ----------------------------------------------------

namespace {

// A top table as a user has it: 19 runs, the lists of rows 101..109, a target.
std::string usedTimeFile() {
  TimeTable t{};
  TimeTblEmptyValues(t);
  const char* names[] = {"ミナ", "yomi", "ミナモ", "たろう", "K"};
  for (size_t i = 0; i < 19; ++i) {
    t[i].Name = names[i % 5];
    t[i].Total = 38.5f + 0.731f * static_cast<float>(i);
    t[i].Lap.fill(t[i].Total / 8);
    t[i].Miss = static_cast<int32_t>(i % 4);
    t[i].Tasseibi = i % 3 ? "14.01.13" : "14.02.01 *";
  }
  t[RowTarget].Lap[0] = 5.0f;
  t[RowTarget].Lap[1] = 2;
  t[RowTarget].Lap[4] = 100;
  for (size_t k = 0; k < 5; ++k) {
    t[RowTopSpeed].Lap[k] = t[RowTopSpeed + 1].Lap[k] = 700.0f - 10 * static_cast<float>(k);
    t[RowFirstSpeed].Lap[k] = t[RowFirstSpeed + 1].Lap[k] = 0.2f + 0.01f * static_cast<float>(k);
    t[RowTopLap].Lap[k] = t[RowTopLap + 1].Lap[k] = 4.6f + 0.01f * static_cast<float>(k);
  }
  t[RowFirstMarker] = {"", 38.5f, {}, FirstPlaceMarker, "200"};
  t[RowBestNorm].Name = "ミナ";
  t[RowBestNorm].Total = 38.5f;
  t[RowBestNorm].Miss = 400;
  return encodeTimeTable(t);
}

// Two years of days: every record in use, the older days folded into the carry.
std::string usedPastFile() {
  PastTable t{};
  for (int y = 13; y <= 14; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 28; ++d) {
        char day[9];
        std::snprintf(day, sizeof day, "%02d.%02d.%02d", y, m, d);
        PastKoushin(t, (m + d) % 4, 40.0f + static_cast<float>(d % 9), day, d % 5);
      }
  return encodePastTable(t);
}

// Where the string counts of a file lie, from the layout its header documents:
// a record is runs of strings, each run followed by a fixed number of bytes.
struct Run {
  int strings;
  size_t fixed;
};
std::vector<size_t> stringCounts(std::string_view bytes, std::span<const Run> record, int records) {
  std::vector<size_t> at;
  size_t p = 0;
  for (int r = 0; r < records; ++r)
    for (const Run& run : record) {
      for (int k = 0; k < run.strings; ++k) {
        at.push_back(p);
        p += 2 + (static_cast<uint8_t>(bytes[p]) | static_cast<size_t>(static_cast<uint8_t>(bytes[p + 1])) << 8);
      }
      p += run.fixed;
    }
  EXPECT_EQ(p, bytes.size());
  return at;
}

constexpr Run TimeRowLayout[] = {{1, 40}, {1, 0}};
constexpr Run DtldRecLayout[] = {{400, 4800}, {400, 40}, {201, 4}};
constexpr Run PastDayLayout[] = {{1, 40}};

}  // namespace

// Every bit of every string count flipped, one at a time: the file is either
// read exactly (the save writes back its very bytes) or loaded as not exact,
// which keeps its copy before the save. The detail file's 4,004 counts are
// sampled (all 64,064 flips take half a minute).
namespace {

// One sweep: a file, what the save writes from its tables, and the part of
// its string counts to flip (the run details are swept a record at a time, so
// their 64,064 flips spread over several tests).
struct FlipSweep {
  const char* name;
  RecordFileKind kind;
  std::string (*bytes)();
  std::span<const Run> layout;
  int records;
  int first, last;  // the records whose counts are flipped
  std::string (*saved)(const RunTables&);
};

// Test names and failures show a sweep by its name.
[[maybe_unused]] void PrintTo(const FlipSweep& f, std::ostream* os) { *os << f.name; }

std::string dtldFile() { return encodeDtldTable(*validDtld()); }

const FlipSweep kFlipSweeps[] = {
    {"top_table", RecordFileKind::Time, usedTimeFile, TimeRowLayout, TimeRows, 0, TimeRows - 1,
     [](const RunTables& t) { return encodeTimeTable(t.TimeTbl); }},
    {"day_records", RecordFileKind::Past, usedPastFile, PastDayLayout, PastDays, 0, PastDays - 1,
     [](const RunTables& t) { return encodePastTable(t.PastTbl); }},
    {"run_details_0", RecordFileKind::Dtld, dtldFile, DtldRecLayout, DtldRecords, 0, 0,
     [](const RunTables& t) { return encodeDtldTable(t.DtldTbl); }},
    {"run_details_1", RecordFileKind::Dtld, dtldFile, DtldRecLayout, DtldRecords, 1, 1,
     [](const RunTables& t) { return encodeDtldTable(t.DtldTbl); }},
    {"run_details_2", RecordFileKind::Dtld, dtldFile, DtldRecLayout, DtldRecords, 2, 2,
     [](const RunTables& t) { return encodeDtldTable(t.DtldTbl); }},
    {"run_details_3", RecordFileKind::Dtld, dtldFile, DtldRecLayout, DtldRecords, 3, 3,
     [](const RunTables& t) { return encodeDtldTable(t.DtldTbl); }},
};

class FlippedStringCounts : public ::testing::TestWithParam<FlipSweep> {};

}  // namespace

// Every bit of every string count flipped, one at a time: the file is either
// read exactly (the save writes back its bytes) or reported, so that its copy
// is kept before the save.
TEST_P(FlippedStringCounts, AreReadExactlyOrKept) {
  const FlipSweep& f = GetParam();
  std::string bytes = f.bytes();
  const std::vector<size_t> all = stringCounts(bytes, f.layout, f.records);
  const size_t perRecord = all.size() / static_cast<size_t>(f.records);
  auto tables = std::make_unique<RunTables>();
  ASSERT_TRUE(decodeRecordFile(f.kind, bytes, *tables));
  int lost = 0;
  std::string first;
  for (size_t i = static_cast<size_t>(f.first) * perRecord; i < static_cast<size_t>(f.last + 1) * perRecord; ++i) {
    const size_t at = all[i];
    for (int bit = 0; bit < 16; ++bit) {
      char& b = bytes[at + static_cast<size_t>(bit / 8)];
      b = static_cast<char>(b ^ (1 << (bit % 8)));
      if (decodeRecordFile(f.kind, bytes, *tables) && f.saved(*tables) != bytes && lost++ == 0)
        first = "the count at " + std::to_string(at) + ", bit " + std::to_string(bit);
      b = static_cast<char>(b ^ (1 << (bit % 8)));
    }
  }
  EXPECT_EQ(lost, 0) << "first: " << first;
}

INSTANTIATE_TEST_SUITE_P(RecordLoad, FlippedStringCounts, ::testing::ValuesIn(kFlipSweeps),
                         [](const ::testing::TestParamInfo<FlipSweep>& i) { return std::string(i.param.name); });

namespace {
class RecordLoadFolder : public TempFolderTest {};
}  // namespace

// A file not read exactly is kept as its copy before the save, which then
// writes what was read (the next load finds it exact); a file as the program
// writes it, or an empty one, keeps no copy. The per-kana and weak-word files
// are kept when they are longer than their image (a save cuts them to it),
// not when shorter (they read as zeros past their end).
TEST_F(RecordLoadFolder, FilesNotReadExactlyAreKeptBeforeTheSave) {
  const std::string time = usedTimeFile(), dtld = encodeDtldTable(*validDtld()), past = usedPastFile();
  auto flip = [](std::string s, size_t at, int bit) {
    s[at] = static_cast<char>(s[at] ^ (1 << bit));
    return s;
  };
  ASSERT_EQ(time[0], 4);  // row 0's name
  const size_t day355 = stringCounts(past, PastDayLayout, PastDays)[355];
  ASSERT_EQ(past[day355], 8);
  // Row 1's name "yomi" with two bytes that are no code page 932 character
  // (they read as U+FFFD, which is written as "?").
  std::string notCp932 = time;
  const size_t name1 = stringCounts(time, TimeRowLayout, TimeRows)[2];
  ASSERT_EQ(notCp932.substr(name1 + 2, 4), "yomi");
  notCp932.replace(name1 + 2, 4, "yo\xFF\xFF");
  const struct {
    const char* what;
    const char* file;
    std::string bytes;
    bool kept;
  } cases[] = {
      {"row 0's name count 4 -> 516: a misaligned read", "TimeKHJK.log", flip(time, 1, 1), true},
      {"a day's count 8 -> 0: a misaligned read", "pastK.Log", flip(past, day355, 3), true},
      {"bytes after the last row", "TimeKHJK.log", time + time.substr(time.size() - 20), true},
      {"a name with bytes that are no code page 932 text", "TimeKHJK.log", notCp932, true},
      {"a file that ends between two records", "DtldKHJK.log", dtld.substr(0, dtld.size() / DtldRecords), true},
      {"the top table as written", "TimeKHJK.log", time, false},
      {"the run details as written", "DtldKHJK.log", dtld, false},
      {"the day records as written", "pastK.Log", past, false},
      {"an empty file", "pastK.Log", "", false},
      {"per-kana samples with bytes past their end", "BptnKHJK.log", validBptnFile() + "tail", true},
      {"weak-word samples with bytes past their end", "PoorKHJK.log", validPoorFile() + std::string(80, '\1'), true},
      {"per-kana samples as written", "BptnKHJK.log", validBptnFile(), false},
      {"weak-word samples cut short", "PoorKHJK.log", validPoorFile().substr(0, 1000), false},
  };
  auto tables = std::make_unique<RunTables>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(test::putFile(dir / c.file, c.bytes), "");
    const RecordFilesLoad load = loadRecordFiles(dir, 0, *tables);
    const fs::path bak = dir / (std::string(c.file) + ".bak");
    EXPECT_EQ(load.damaged.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(fs::exists(bak), c.kept);
    if (c.kept && !load.damaged.empty()) {
      EXPECT_EQ(load.damaged[0].file, c.file);
      EXPECT_TRUE(load.damaged[0].kept);
    }
    // The saves of what was read: save-all, then the day records.
    ASSERT_EQ(ZenHozon(dir, 0, tables->TimeTbl, tables->DtldTbl, ZenHozonInput{}), "");
    ASSERT_EQ(savePastTable(dir, tables->PastTbl), "");
    auto bptn = std::make_unique<BptnFile>();
    loadBptnFile(dir, 0, *bptn);
    ASSERT_EQ(saveBptnFile(dir, 0, *bptn), "");
    ASSERT_EQ(savePoorTable(dir, 0, loadPoorTable(dir, 0)), "");
    if (c.kept) {
      EXPECT_TRUE(readWholeFile(bak) == c.bytes);
    }
    EXPECT_TRUE(loadRecordFiles(dir, 0, *tables).damaged.empty());
  }
}
