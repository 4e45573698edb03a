/*
 * Reads and writes a category's top-table file as 110 rows in fixed order through RecordReader and
 * RecordWriter, and gives a freshly reset table its empty values. The loaders look the file name
 * up without regard to case.
 */
#include "common/TimeFile.h"

#include <cmath>

#include "common/Files.h"
#include "common/Kategori.h"

namespace yomi {

TimeRec readTimeRec(RecordReader& r) {
  TimeRec row;
  row.Name = r.readString();
  row.Total = r.readSingle();
  for (float& lap : row.Lap) lap = r.readSingle();
  row.Miss = r.readLong();
  row.Tasseibi = r.readString();
  return row;
}

void writeTimeRec(RecordWriter& w, const TimeRec& row) {
  w.writeString(row.Name);
  w.writeSingle(row.Total);
  for (float lap : row.Lap) w.writeSingle(lap);
  w.writeLong(row.Miss);
  w.writeString(row.Tasseibi);
}

TimeTable decodeTimeTable(std::string_view bytes, bool& whole) {
  TimeTable t;
  RecordReader r(bytes);
  for (TimeRec& row : t) {
    r.startRecord();
    row = readTimeRec(r);
  }
  // Taken once after all 110 rows, so it speaks for the whole table, not for a single row.
  whole = r.whole();
  return t;
}

TimeTable decodeTimeTable(std::string_view bytes) {
  // Callers of this form do not learn whether the bytes held every row whole.
  bool whole = true;
  return decodeTimeTable(bytes, whole);
}

std::string encodeTimeTable(const TimeTable& t) {
  RecordWriter w;
  for (const TimeRec& row : t) writeTimeRec(w, row);
  return w.take();
}

void TimeTblEmptyValues(TimeTable& t) {
  // NaN and infinities fail the checks, so they count as no time. When row 0 has no run, every top
  // row is emptied: row 0 Total 0 with row 5 at 12.3 leaves row 5 at 999.9 too.
  const bool noRun = !(t[0].Total > 0) || !std::isfinite(t[0].Total);
  for (int i = 0; i < TopRows; ++i) {
    float& total = t[static_cast<size_t>(i)].Total;
    if (noRun || !(total > 0) || !std::isfinite(total)) total = EmptyTime;
  }
  // Rows 108 and 109 get 99.999 only when their first entry is exactly 0; a row that already holds
  // a first lap keeps all five as read.
  for (int row : {RowTopLap, RowTopLap + 1}) {
    auto& lap = t[static_cast<size_t>(row)].Lap;
    if (lap[0] == 0)
      for (int i = 0; i < 5; ++i) lap[static_cast<size_t>(i)] = EmptyTopLap;
  }
}

TimeTable loadTimeTable(const std::filesystem::path& folder, int KategoriNo) {
  return decodeTimeTable(readWholeFile(findFileNoCase(folder, kategoriFileName("Time", KategoriNo))));
}

std::string saveTimeTable(const std::filesystem::path& folder, int KategoriNo, const TimeTable& t) {
  return writeWholeFile(findFileNoCase(folder, kategoriFileName("Time", KategoriNo)), encodeTimeTable(t));
}

}  // namespace yomi
