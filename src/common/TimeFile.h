#pragma once
// A category's top-table file, "Time<code>.log": 110 `TimeRec` rows back to
// back, no header, little-endian. A row is packed as: uint16 byte count and the
// code page 932 bytes of `Name`, `Total` (float32), `Lap` 1..8 (8 x float32),
// `Miss` (int32), uint16 byte count and the bytes of `Tasseibi`; a row with both
// strings empty takes 44 bytes.
//
// Rows:
//   0..99  the top 100 by `Total` ascending (equal times: the older stands
//          higher); an empty row has `Total` 999.9 (EmptyTime) once the table
//          went through the reset to READY, 0 in a file never written.
//   100    the target: Lap[0] target lap seconds (0 = none), Lap[1] target kind
//          0..4 as a float; save-all also writes Lap[4] = 100 and Miss = 0.
//   101/102  "Top Speed 10" entries 1-5 / 6-10 in Lap[0..4] (keystrokes per
//          minute, descending, 0 = empty); row 101 Lap[7] = place 0..9 of the
//          last finished run in that list, 100 = none.
//   103/104  "Worst Speed 10", the same layout; place in row 103 Lap[7].
//   105/106  "First Speed 10" (seconds, ascending, 999 = empty once a run was
//          recorded, 0 in a new file); place in row 105 Lap[7].
//   107    new-first-place marker: Total = that run's time, Miss =
//          FirstPlaceMarker, Tasseibi = "200"; zeros when never set.
//   108/109  "TOP Lap 10" entries 1-5 / 6-10 in Lap[0..4] (seconds, ascending,
//          99.999 = empty).
//   108    category 0 only: Name / Miss = an older store of the record entry's
//          handle name and its new/update flag, carried unchanged.
//   109    Name = the name last given at a rank-in (LastName); Total / Miss =
//          the best run by normalised time: its total and its romaji-equivalent
//          keystroke count (Total x 400 / Miss); zeros = no run yet.
// Fields a row does not use are carried as they were read.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/BinaryIO.h"
#include "common/TimeRec.h"

namespace yomi {

inline constexpr int TimeRows = 110;
using TimeTable = std::array<TimeRec, TimeRows>;

inline constexpr int TopRows = 100;         // rows 0..99
inline constexpr int RowTarget = 100;
inline constexpr int RowTopSpeed = 101;     // and 102
inline constexpr int RowWorstSpeed = 103;   // and 104
inline constexpr int RowFirstSpeed = 105;   // and 106
inline constexpr int RowFirstMarker = 107;
inline constexpr int RowTopLap = 108;       // and 109
inline constexpr int RowBestNorm = 109;
inline constexpr int PlaceField = 7;        // Lap[7]: the last run's place in a list
inline constexpr float NoPlace = 100.0f;

inline constexpr float EmptyTopLap = 99.999f;     // empty "TOP Lap 10" entry
inline constexpr float EmptyFirstSpeed = 999.0f;  // empty "First Speed 10" entry
// Row 107's Miss once a run of this system made a new first place. The record
// entry mixes it into its check number; any positive constant would do, and it
// must stay the same in every category.
inline constexpr int32_t FirstPlaceMarker = 2;

inline constexpr int EmptyTimeRowBytes = 44;

// One row from the reader's position; past the end of the data (or after a
// string count that runs past it) every field reads as its empty value.
TimeRec readTimeRec(RecordReader& r);
void writeTimeRec(RecordWriter& w, const TimeRec& row);

// The whole file. Rows the bytes do not reach are cleared (all zeros, ""):
// a missing file and a file of 110 zero rows give the same table. Bytes after
// row 109 are ignored. `whole`: the bytes held every row they begin whole
// (RecordReader::whole).
TimeTable decodeTimeTable(std::string_view bytes);
TimeTable decodeTimeTable(std::string_view bytes, bool& whole);
std::string encodeTimeTable(const TimeTable& t);

// The in-memory empty values the reset to READY gives a table: 999.9 in the
// Total of rows 0..99 when row 0 has no time, 99.999 in Lap[0..4] of row 108 /
// 109 when its Lap[0] is 0. A damaged file can hold a row 1..99 whose Total is
// not a positive number below an occupied row 0; such a row would sort as a
// time nothing can beat, so it is given 999.9 too.
void TimeTblEmptyValues(TimeTable& t);

// "Time<code>.log" of the category in the program folder (file name looked up
// without regard to case). A missing or unreadable file reads as cleared rows.
TimeTable loadTimeTable(const std::filesystem::path& folder, int KategoriNo);
// Writes all 110 rows (temporary file + rename). "" on success, else a message
// for the caller to show.
[[nodiscard]] std::string saveTimeTable(const std::filesystem::path& folder, int KategoriNo, const TimeTable& t);

}  // namespace yomi
