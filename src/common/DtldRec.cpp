/*
 * Moves the four run-detail records between memory and their packed file form, and derives and
 * copies their contents after a run. readDtldRec and writeDtldRec walk the fields in the same
 * order, which is the file layout, so a change to one must be made to the other. The table
 * functions apply them to each record in turn, and the file functions add the category's file
 * name. After a run, DtldSet fills record 0 and the three copy functions carry it into records 1
 * to 3; burstSpeeds only reads a record.
 */
#include "common/DtldRec.h"

#include <algorithm>

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/RunState.h"
#include "common/WholeFile.h"

namespace yomi {

void readDtldRec(RecordReader& r, DtldRec& rec) {
  for (auto& s : rec.Moji) s = r.readString();
  for (float& v : rec.KeyTime) v = r.readSingle();
  for (int32_t& v : rec.GoNo) v = r.readLong();
  for (float& v : rec.MissTime) v = r.readSingle();
  for (auto& s : rec.KeyPtn) s = r.readString();
  rec.TotalTime = r.readSingle();
  for (float& v : rec.LapTime) v = r.readSingle();
  rec.MissCount = r.readLong();
  for (auto& s : rec.Goku) s = r.readString();
  rec.JunDate = r.readLong();
}

void writeDtldRec(RecordWriter& w, const DtldRec& rec) {
  for (const auto& s : rec.Moji) w.writeString(s);
  for (float v : rec.KeyTime) w.writeSingle(v);
  for (int32_t v : rec.GoNo) w.writeLong(v);
  for (float v : rec.MissTime) w.writeSingle(v);
  for (const auto& s : rec.KeyPtn) w.writeString(s);
  w.writeSingle(rec.TotalTime);
  for (float v : rec.LapTime) w.writeSingle(v);
  w.writeLong(rec.MissCount);
  for (const auto& s : rec.Goku) w.writeString(s);
  w.writeLong(rec.JunDate);
}

int decodeDtldTable(std::string_view bytes, DtldTable& t, bool& whole) {
  RecordReader r(bytes);
  int read = 0;
  for (DtldRec& rec : t) {
    r.startRecord();
    readDtldRec(r, rec);
    // A record counts as whole only when the reader was not exhausted after it; the loop goes on
    // either way, so every later record is still filled, as empty or zero where bytes are missing.
    if (!r.exhausted()) ++read;
  }
  whole = r.whole();
  return read;
}

int decodeDtldTable(std::string_view bytes, DtldTable& t) {
  bool whole = true;
  return decodeDtldTable(bytes, t, whole);
}

std::string encodeDtldTable(const DtldTable& t) {
  RecordWriter w;
  for (const DtldRec& rec : t) writeDtldRec(w, rec);
  return w.take();
}

void loadDtldTable(const std::filesystem::path& folder, int KategoriNo, DtldTable& t) {
  // Records the bytes do not hold whole read as documented for a short file;
  // readers that must tell a damaged file count them with loadDtldFile.
  (void)loadDtldFile(findFileNoCase(folder, kategoriFileName("Dtld", KategoriNo)), t);
}

int loadDtldFile(const std::filesystem::path& file, DtldTable& t) { return decodeDtldTable(readWholeFile(file), t); }

std::string saveDtldTable(const std::filesystem::path& folder, int KategoriNo, const DtldTable& t) {
  return writeWholeFile(findFileNoCase(folder, kategoriFileName("Dtld", KategoriNo)), encodeDtldTable(t));
}

BurstSpeeds burstSpeeds(const DtldRec& rec) {
  // Sums in double: the key times are whole milliseconds held as floats, so
  // every running sum is exact and the result does not depend on the order.
  double sum = 0;
  for (int i = 0; i < BurstKeys; ++i) sum += rec.KeyTime[static_cast<size_t>(i)];
  double lo = sum, hi = sum;
  BurstSpeeds b;
  // Each step slides the 14-key window one place: it adds KeyTime[i] and drops KeyTime[i-14], so
  // at i=14 the window covers positions 1..14 and starts at 1.
  for (int i = BurstKeys; i < RunKeys; ++i) {
    sum += static_cast<double>(rec.KeyTime[static_cast<size_t>(i)]) - rec.KeyTime[static_cast<size_t>(i - BurstKeys)];
    // Strict comparisons: on equal sums the earlier window stays.
    if (sum < lo) {
      lo = sum;
      b.TopStart = i - BurstKeys + 1;
    }
    if (sum > hi) {
      hi = sum;
      b.WorstStart = i - BurstKeys + 1;
    }
  }
  b.minSumMs = lo < 1 ? 1 : lo;
  b.maxSumMs = hi < 1 ? 1 : hi;
  // 840000 is 14 keys times 60000 ms per minute: 14 keys in 2800 ms give 300 keystrokes per
  // minute.
  b.TopSpeed = static_cast<float>(840000.0 / b.minSumMs);
  b.WorstSpeed = static_cast<float>(840000.0 / b.maxSumMs);
  b.FirstTime = static_cast<float>(rec.KeyTime[0] / 1000.0);
  if (b.FirstTime <= 0) b.FirstTime = 0.001f;
  return b;
}

void DtldSet(DtldRec& rec0, const RunState& run) {
  for (size_t i = 0; i < RunKeys; ++i) {
    rec0.Moji[i] = run.strMoji[i];
    // A position's time is the gap between reaching it and reaching the next one, so the run's
    // arrival table is read one entry past the last position.
    rec0.KeyTime[i] = static_cast<float>(run.ToutatsuJikoku[i + 1] - run.ToutatsuJikoku[i]);
    rec0.MissTime[i] = static_cast<float>(run.MissJikoku[i] - run.ToutatsuJikoku[i]);
    rec0.GoNo[i] = run.GoNoTbl[i];
    rec0.KeyPtn[i] = run.strKeyPtn[i];
  }
  for (size_t w = 0; w < DtldWords; ++w) rec0.Goku[w] = run.GokuTbl[w];
  rec0.TotalTime = run.Konkai.Total;
  rec0.LapTime = run.Konkai.Lap;
  rec0.MissCount = run.Konkai.Miss;
}

namespace {
// positions bounds the per-position copy; JunDate is never copied, so each caller sets or keeps
// it.
void copyRun(const DtldRec& from, DtldRec& to, size_t positions, bool withKeyPtn) {
  for (size_t i = 0; i < positions; ++i) {
    to.Moji[i] = from.Moji[i];
    to.KeyTime[i] = from.KeyTime[i];
    to.MissTime[i] = from.MissTime[i];
    to.GoNo[i] = from.GoNo[i];
    if (withKeyPtn) to.KeyPtn[i] = from.KeyPtn[i];
  }
  to.Goku = from.Goku;
  to.TotalTime = from.TotalTime;
  to.LapTime = from.LapTime;
  to.MissCount = from.MissCount;
}
}  // namespace

void DtldBestCopy(DtldTable& t) { copyRun(t[0], t[1], RunKeys, true); }

void DtldNoMissCopy(DtldTable& t, int32_t todayDayNumber) {
  copyRun(t[0], t[2], DtldPositions, false);
  t[2].JunDate = todayDayNumber;
}

void DtldFewMissCopy(DtldTable& t, int32_t todayDayNumber) {
  copyRun(t[0], t[3], DtldPositions, false);
  t[3].JunDate = todayDayNumber;
}

}  // namespace yomi
