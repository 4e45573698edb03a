// Damaged record files: every reader takes thousands of deterministic
// mutations and truncations of valid files, and random bytes, without a read
// out of bounds (run under the sanitizers); what the bytes no longer reach
// reads as the empty values, and the updates run on whatever was read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "RecordDamage.h"
#include "main/RecordUpdates.h"

using namespace yomi;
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
