/*
 * Reads and writes the 361-record day table. readPastDay and writePastDay handle one record field
 * by field in file order; decodePastTable and encodePastTable run them over the whole table in
 * sequence, and loadPastTable and savePastTable add finding and reading or writing the file.
 */
#include "common/PastDay.h"

#include "common/Files.h"

namespace yomi {

PastDay readPastDay(RecordReader& r) {
  PastDay d;
  d.Hiduke = r.readString();
  // The field order per category must match writePastDay exactly, since records carry no header
  // and are read one after another.
  for (size_t c = 0; c < 4; ++c) {
    d.BestTime[c] = r.readSingle();
    d.TopFlag[c] = r.readInt();
    d.RunCount[c] = r.readLong();
  }
  return d;
}

void writePastDay(RecordWriter& w, const PastDay& d) {
  w.writeString(d.Hiduke);
  for (size_t c = 0; c < 4; ++c) {
    w.writeSingle(d.BestTime[c]);
    w.writeInt(d.TopFlag[c]);
    w.writeLong(d.RunCount[c]);
  }
}

PastTable decodePastTable(std::string_view bytes, bool& whole) {
  PastTable t;
  RecordReader r(bytes);
  for (PastDay& d : t) {
    // All 361 records are read even when bytes run out, so the table always has its full size.
    r.startRecord();
    d = readPastDay(r);
  }
  whole = r.whole();
  return t;
}

PastTable decodePastTable(std::string_view bytes) {
  // For callers that do not need to know whether every record was whole.
  bool whole = true;
  return decodePastTable(bytes, whole);
}

std::string encodePastTable(const PastTable& t) {
  RecordWriter w;
  for (const PastDay& d : t) writePastDay(w, d);
  return w.take();
}

PastTable loadPastTable(const std::filesystem::path& folder) {
  return decodePastTable(readWholeFile(findFileNoCase(folder, PastFileName)));
}

std::string savePastTable(const std::filesystem::path& folder, const PastTable& t) {
  return writeWholeFile(findFileNoCase(folder, PastFileName), encodePastTable(t));
}

}  // namespace yomi
