#pragma once
// A category's run-detail file, "Dtld<code>.log": four `DtldRec` back to back,
// no header, little-endian.
//   record 0  the last finished run of the category
//   record 1  the best run (copied from record 0 when a run takes slot 0)
//   record 2  the best run without misses
//   record 3  the best run with one to three misses
// A record whose TotalTime is 0 holds no run.
//
// A record is packed as: Moji (400 strings: uint16 byte count + code page 932
// bytes), KeyTime (400 x float32), GoNo (400 x int32), MissTime (400 x float32),
// KeyPtn (400 strings), TotalTime (float32), LapTime (8 x float32), MissCount
// (int32), Goku (201 strings), JunDate (int32). With every string empty a
// record takes 6846 bytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/BinaryIO.h"

namespace yomi {

struct RunState;

inline constexpr int DtldPositions = 400;  // positions 0..279 hold the run
inline constexpr int DtldWords = 201;
inline constexpr int DtldRecords = 4;
inline constexpr int EmptyDtldRecBytes = 6846;
inline constexpr int32_t DtldSeparator = 400;  // GoNo at the Space after a word

struct DtldRec {
  std::array<std::string, DtldPositions> Moji;  // kana expected at the position; "_" at a separator
  std::array<float, DtldPositions> KeyTime{};   // ms from reaching the position to its correct key
  std::array<int32_t, DtldPositions> GoNo{};    // word slot 0..200; 400 at a separator
  // ms from reaching the position to its last miss (in BackSpace mode to the
  // BackSpace that cleared it): > 0 exactly when the position had a miss,
  // negative without one. Readers rely on the sign only.
  std::array<float, DtldPositions> MissTime{};
  std::array<std::string, DtldPositions> KeyPtn;  // "１"/"０" pattern digit; read by no window
  float TotalTime = 0;                  // seconds
  std::array<float, 8> LapTime{};       // seconds
  int32_t MissCount = 0;
  std::array<std::string, DtldWords> Goku;  // display text of each word slot
  // Record 0: the run's place in the top table, 0-based (the first place of a
  // tie group), 100 when not placed. Record 1: 0. Records 2 and 3: the day the
  // copy was made, as a day number from 1899-12-30.
  int32_t JunDate = 0;
  friend bool operator==(const DtldRec&, const DtldRec&) = default;
};

using DtldTable = std::array<DtldRec, DtldRecords>;

// One record from the reader's position; what the bytes do not reach (or a
// string count running past the end) reads as empty / 0.
void readDtldRec(RecordReader& r, DtldRec& rec);
void writeDtldRec(RecordWriter& w, const DtldRec& rec);

// The four records; bytes after record 3 are ignored. Returns how many
// records (from the first) the bytes held whole; the rest read as documented
// for a short file. `whole`: the bytes held every record they begin whole
// (RecordReader::whole).
[[nodiscard]] int decodeDtldTable(std::string_view bytes, DtldTable& t);
[[nodiscard]] int decodeDtldTable(std::string_view bytes, DtldTable& t, bool& whole);
std::string encodeDtldTable(const DtldTable& t);

// "Dtld<code>.log" of the category (name looked up without regard to case);
// a missing file reads as four empty records.
void loadDtldTable(const std::filesystem::path& folder, int KategoriNo, DtldTable& t);
// "" on success, else a message for the caller to show.
[[nodiscard]] std::string saveDtldTable(const std::filesystem::path& folder, int KategoriNo, const DtldTable& t);
// Reads any detail file (the one named on the command line). Returns the
// number of records read whole, as decodeDtldTable.
[[nodiscard]] int loadDtldFile(const std::filesystem::path& file, DtldTable& t);

// The three figures of a run that the speed lists keep, computed once here so
// that the writer of the lists and the detail window (which finds a run's
// all-time rank by exact equality with the stored Single) get the same bits.
struct BurstSpeeds {
  float TopSpeed = 0;    // 840000 / the smallest sum of 14 consecutive KeyTime (keystrokes per minute)
  float WorstSpeed = 0;  // 840000 / the largest such sum
  float FirstTime = 0;   // KeyTime(0) / 1000 seconds, at least 0.001
  double minSumMs = 0;   // the two sums in ms, at least 1 (a window typed in 0 ms
  double maxSumMs = 0;   // would otherwise give an infinite speed)
  int TopStart = 0;      // first keystroke of the fastest / slowest window; on
  int WorstStart = 0;    // equal sums the earliest window
};
inline constexpr int BurstKeys = 14;
// Over positions 0..279 (the 267 windows starting at 0..266).
BurstSpeeds burstSpeeds(const DtldRec& rec);

// Fills record 0 from the run just finished: positions 0..279 (Moji, KeyTime,
// MissTime, GoNo, KeyPtn from the run's tables; times in ms), Goku from the
// word slots, TotalTime / LapTime / MissCount from run.Konkai. Positions
// 280..399 and JunDate are left as they are (the rank-in sets JunDate).
void DtldSet(DtldRec& rec0, const RunState& run);
// Record 0 -> record 1: positions 0..279 (all five per-position fields), Goku,
// TotalTime, LapTime, MissCount; record 1's JunDate is left as it is.
void DtldBestCopy(DtldTable& t);
// Record 0 -> record 2 / 3: positions 0..399 of Moji, KeyTime, MissTime and
// GoNo (KeyPtn keeps what it held), Goku, TotalTime, LapTime, MissCount;
// JunDate := today (day number). The rank-in decides when to call them.
void DtldNoMissCopy(DtldTable& t, int32_t todayDayNumber);
void DtldFewMissCopy(DtldTable& t, int32_t todayDayNumber);

}  // namespace yomi
