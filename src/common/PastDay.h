#pragma once
// The day-record file "pastK.Log" (one for all categories): 361 `PastDay`
// records back to back, little-endian, no header, no padding.
//   record 0       the day of the most recent finished run
//   records 1..359 earlier days with a finished run, newer before older;
//                  unused ones have Hiduke "" and zeros. Used records run
//                  from 0 without a gap.
//   record 360     the carry record: Hiduke = the number of days folded into
//                  it as plain decimal text ("" while none), RunCount[c] = the
//                  runs of category c on those days; BestTime / TopFlag stay 0.
// A record on disk: uint16 byte count + code page 932 bytes of Hiduke, then
// for each category 0..3: BestTime (float32), TopFlag (int16), RunCount
// (int32). 50 bytes for a day, 42 for an unused record; 15,162 bytes for an
// empty file. Records can only be read in sequence.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/BinaryIO.h"

namespace yomi {

struct PastDay {
  std::string Hiduke;                // "yy.mm.dd"; in the carry record the folded-day count
  std::array<float, 4> BestTime{};   // the category's best total that day, seconds; 0 = no run
  std::array<int16_t, 4> TopFlag{};  // -1 when a run that day took first place
  std::array<int32_t, 4> RunCount{}; // finished runs of the category that day
  friend bool operator==(const PastDay&, const PastDay&) = default;
};

inline constexpr int PastDays = 361;
inline constexpr int PastCarry = 360;
inline constexpr size_t EmptyPastFileBytes = 15162;
inline constexpr const char* PastFileName = "pastK.Log";

using PastTable = std::array<PastDay, PastDays>;

PastDay readPastDay(RecordReader& r);
void writePastDay(RecordWriter& w, const PastDay& d);

// Records the bytes do not reach (or after a string count running past the
// end) read as empty. `whole`: the bytes held every record they begin whole
// (RecordReader::whole).
PastTable decodePastTable(std::string_view bytes);
PastTable decodePastTable(std::string_view bytes, bool& whole);
std::string encodePastTable(const PastTable& t);

PastTable loadPastTable(const std::filesystem::path& folder);
// "" on success, else a message for the caller to show.
[[nodiscard]] std::string savePastTable(const std::filesystem::path& folder, const PastTable& t);

}  // namespace yomi
