// Byte layouts of the five record files: hand-made fixtures round-trip byte
// for byte, and the sizes of empty and full files hold.
#include <gtest/gtest.h>

#include "RecordDamage.h"
#include "TempFolderTest.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "common/Bptn.h"
#include "common/DtldRec.h"
#include "common/FileRead.h"
#include "common/PastDay.h"
#include "common/Poor.h"
#include "common/TimeFile.h"
#include "common/WholeFile.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {
std::string fixture(const char* name) {
  std::string bytes = readWholeFile(fs::path(YOMI_FIXTURES) / "records" / name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

class RecordFolder : public TempFolderTest {};
}  // namespace

TEST(TimeFile, FixtureRoundTripsAndShortFileEndsInClearedRows) {
  const std::string bytes = fixture("time_rows.bin");
  TimeTable t = decodeTimeTable(bytes);
  EXPECT_EQ(t[0].Name, "あい");
  EXPECT_EQ(t[0].Total, 50.5f);
  EXPECT_EQ(t[0].Lap[3], 6.75f);
  EXPECT_EQ(t[0].Miss, 3);
  EXPECT_EQ(t[1].Total, 999.9f);
  EXPECT_EQ(t[2].Tasseibi, "14.01.13 *");
  EXPECT_EQ(t[3], TimeRec{});
  EXPECT_EQ(encodeTimeTable(t), bytes + std::string(107 * EmptyTimeRowBytes, '\0'));
}

TEST(TimeFile, SizesOfEmptyAndZeroFiles) {
  TimeTable empty{};
  EXPECT_EQ(encodeTimeTable(empty).size(), 110u * 44);
  // A file of 110 zero rows reads like a missing one.
  EXPECT_EQ(decodeTimeTable(std::string(110 * 44, '\0')), decodeTimeTable(""));
  EXPECT_EQ(decodeTimeTable(""), empty);
}

TEST(TimeFile, EmptyValuesOfTheReset) {
  TimeTable t{};
  TimeTblEmptyValues(t);
  for (int i = 0; i < TopRows; ++i) EXPECT_EQ(t[static_cast<size_t>(i)].Total, EmptyTime);
  for (int row : {108, 109})
    for (int k = 0; k < 5; ++k) EXPECT_EQ(t[static_cast<size_t>(row)].Lap[static_cast<size_t>(k)], EmptyTopLap);
  EXPECT_EQ(t[108].Lap[5], 0.0f);
  EXPECT_EQ(t[101], TimeRec{});
  // A new-file table saved by a target choice: 44 bytes per row, the values above.
  EXPECT_EQ(encodeTimeTable(t).size(), 110u * 44);

  // A damaged table: row 0 holds a run, row 5 reads as 0 -> empty, not unbeatable.
  TimeTable d{};
  d[0].Total = 40;
  d[1].Total = 41;
  TimeTblEmptyValues(d);
  EXPECT_EQ(d[0].Total, 40.0f);
  EXPECT_EQ(d[1].Total, 41.0f);
  EXPECT_EQ(d[5].Total, EmptyTime);
}

TEST(DtldFile, FixtureRoundTripsAndEmptyRecordIs6846Bytes) {
  const std::string bytes = fixture("dtld_record.bin");
  auto t = std::make_unique<DtldTable>();
  EXPECT_EQ(decodeDtldTable(bytes, *t), 1);
  const DtldRec& r = (*t)[0];
  EXPECT_EQ(r.Moji[0], "あ");
  EXPECT_EQ(r.Moji[1], "_");
  EXPECT_EQ(r.KeyTime[1], 120.0f);
  EXPECT_EQ(r.GoNo[1], 400);
  EXPECT_EQ(r.GoNo[2], 7);
  EXPECT_EQ(r.MissTime[0], -5000.0f);
  EXPECT_EQ(r.KeyPtn[0], "１");
  EXPECT_EQ(r.TotalTime, 45.5f);
  EXPECT_EQ(r.LapTime[7], 6.0f);
  EXPECT_EQ(r.MissCount, 1);
  EXPECT_EQ(r.Goku[0], "愛");
  EXPECT_EQ(r.JunDate, 4);
  EXPECT_EQ((*t)[1], DtldRec{});
  EXPECT_EQ(encodeDtldTable(*t), bytes + std::string(3 * EmptyDtldRecBytes, '\0'));
}

TEST(BptnFile, FixtureRoundTripsAndOffsetsHold) {
  const std::string bytes = fixture("bptn_prefix.bin");
  auto f = std::make_unique<BptnFile>();
  decodeBptnFile(bytes, *f);
  EXPECT_EQ(f->Kana[0].count(), 2u);
  EXPECT_EQ(f->Kana[0].Miss[0], 0.125f);
  EXPECT_EQ(f->Kana[1].Time[0], 0.375f);
  EXPECT_EQ(encodeBptnFile(*f), bytes + std::string(BptnFileBytes - bytes.size(), '\0'));

  // Where the first Time and the first Miss of each array land in the file.
  struct Case {
    float* field;
    size_t offset;
  };
  auto g = std::make_unique<BptnFile>();
  const Case cases[] = {
      {&g->Kana[100].Miss[0], 100 * 400 + 200},  {&g->Boin[0].Time[0], 40400},
      {&g->Boin[5].Miss[199], 40400 + 5 * 1600 + 1596}, {&g->Gyou[0].Time[0], 50000},
      {&g->Gyou[15].Miss[99], 62796},
  };
  for (const Case& c : cases) {
    *c.field = 1.0f;
    std::string out = encodeBptnFile(*g);
    ASSERT_EQ(out.size(), 62800u);
    EXPECT_EQ(out.substr(c.offset, 4), std::string("\x00\x00\x80\x3F", 4)) << c.offset;
    *c.field = 0;
  }
}

TEST(PoorFile, FixtureRoundTripsAndSizeIs280080) {
  const std::string bytes = fixture("poor_prefix.bin");
  PoorTable t = decodePoorTable(bytes);
  ASSERT_EQ(t.size(), 3501u);
  EXPECT_EQ(t[0].Sec[1], 0.25f);
  EXPECT_EQ(t[0].Loss[0], 0.1f);
  EXPECT_EQ(encodePoorTable(t), bytes + std::string(280080 - bytes.size(), '\0'));
  EXPECT_EQ(encodePoorTable(decodePoorTable("")).size(), 280080u);
}

TEST(PastFile, FixtureRoundTripsAndEmptyFileIs15162Bytes) {
  const std::string bytes = fixture("past_file.bin");
  PastTable t = decodePastTable(bytes);
  EXPECT_EQ(t[0].Hiduke, "14.01.14");
  EXPECT_EQ(t[0].BestTime[0], 52.25f);
  EXPECT_EQ(t[0].TopFlag[0], -1);
  EXPECT_EQ(t[0].RunCount[3], 1);
  EXPECT_EQ(t[1].RunCount[1], 3);
  EXPECT_EQ(t[2], PastDay{});
  EXPECT_EQ(t[360].Hiduke, "12");
  EXPECT_EQ(t[360].RunCount[2], 3);
  EXPECT_EQ(encodePastTable(t), bytes);
  EXPECT_EQ(encodePastTable(PastTable{}).size(), EmptyPastFileBytes);
}

// A file that ends between two records is a short file, whole as far as it
// goes; one that ends inside a record, or whose string count runs past its
// end, is damaged (saving the table read from it would lose what followed).
// Bytes after the last record, an older writer's leftovers, are not looked at.
TEST(RecordFiles, DamageIsToldApartFromAShortFile) {
  PastTable past{};
  for (size_t i = 0; i < 40; ++i) {
    past[i].Hiduke = "14.01." + std::to_string(10 + i);
    past[i].RunCount[i % 4] = static_cast<int32_t>(i);
  }
  struct Format {
    const char* name;
    std::string bytes;
    std::function<void(RecordReader&)> readOne;
    std::function<bool(const std::string&)> whole;
  };
  const Format formats[] = {
      {"top table", test::validTimeFile(), [](RecordReader& r) { readTimeRec(r); },
       [](const std::string& b) {
         bool whole = false;
         decodeTimeTable(b, whole);
         return whole;
       }},
      {"run details", encodeDtldTable(*test::validDtld()),
       [](RecordReader& r) {
         auto rec = std::make_unique<DtldRec>();
         readDtldRec(r, *rec);
       },
       [](const std::string& b) {
         auto t = std::make_unique<DtldTable>();
         bool whole = false;
         (void)decodeDtldTable(b, *t, whole);  // the flag is what this table checks
         return whole;
       }},
      {"day records", encodePastTable(past), [](RecordReader& r) { readPastDay(r); },
       [](const std::string& b) {
         bool whole = false;
         decodePastTable(b, whole);
         return whole;
       }},
  };
  for (const Format& f : formats) {
    RecordReader r(f.bytes);
    f.readOne(r);
    const size_t second = r.position();  // where the second record begins (its first field is a string)
    std::string countPastEnd = f.bytes;
    countPastEnd[second] = countPastEnd[second + 1] = '\xFF';
    std::string countRaised = f.bytes;  // a flipped bit: the count still ends inside the file
    countRaised[second + 1] = static_cast<char>(countRaised[second + 1] ^ 0x01);
    const struct {
      const char* what;
      std::string bytes;
      bool whole;
    } cases[] = {
        {"empty", "", true},
        {"one record", f.bytes.substr(0, second), true},
        {"all", f.bytes, true},
        {"leftovers after the last", f.bytes + std::string("\x05\x00" "abc", 5), true},
        {"a byte into a record", f.bytes.substr(0, second + 1), false},
        {"inside the last record", f.bytes.substr(0, f.bytes.size() - 1), false},
        {"a string count past the end", countPastEnd, false},
        {"a string count raised", countRaised, false},
    };
    for (const auto& c : cases) EXPECT_EQ(f.whole(c.bytes), c.whole) << f.name << ": " << c.what;
  }
}

TEST_F(RecordFolder, FilesAreFoundWithoutRegardToCaseAndMissingOnesReadEmpty) {
  EXPECT_EQ(loadTimeTable(dir, 1), TimeTable{});
  EXPECT_EQ(loadPastTable(dir), PastTable{});

  // A file saved under another spelling is read and written back under it.
  ASSERT_EQ(writeWholeFile(dir / "timektkk.LOG", fixture("time_rows.bin")), "");
  TimeTable t = loadTimeTable(dir, 1);
  EXPECT_EQ(t[0].Name, "あい");
  t[0].Name = "う";
  EXPECT_EQ(saveTimeTable(dir, 1, t), "");
  EXPECT_FALSE(fs::exists(dir / "TimeKTKK.log"));
  EXPECT_EQ(loadTimeTable(dir, 1)[0].Name, "う");

  EXPECT_EQ(savePastTable(dir, PastTable{}), "");
  EXPECT_EQ(fs::file_size(dir / "pastK.Log"), EmptyPastFileBytes);
  auto b = std::make_unique<BptnFile>();
  EXPECT_EQ(saveBptnFile(dir, 2, *b), "");
  EXPECT_EQ(fs::file_size(dir / "BptnKNJK.log"), BptnFileBytes);
  EXPECT_EQ(savePoorTable(dir, 3, PoorTable(PoorRecords)), "");
  EXPECT_EQ(fs::file_size(dir / "PoorKTWK.log"), PoorFileBytes);
  auto d = std::make_unique<DtldTable>();
  EXPECT_EQ(saveDtldTable(dir, 0, *d), "");
  EXPECT_EQ(fs::file_size(dir / "DtldKHJK.log"), 4u * EmptyDtldRecBytes);
}

TEST_F(RecordFolder, WriteFailureIsReturnedAsAMessage) {
  // The folder path is a file: nothing can be created under it.
  fs::path blocked = dir / "blocked";
  ASSERT_EQ(writeWholeFile(blocked, "x"), "");
  EXPECT_NE(saveTimeTable(blocked, 0, TimeTable{}), "");
  EXPECT_NE(savePastTable(blocked, PastTable{}), "");
}
