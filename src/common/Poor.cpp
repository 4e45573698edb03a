/*
 * Converts a category's per-word sample file to and from a table of 3501 fixed-size records by
 * copying bytes straight between the file image and the vector's storage. Loading and saving find
 * the file by a case-insensitive name built from "Poor" and the category number. pushPoorTypings
 * edits the raw bytes record by record, with no table beside them.
 */
#include "common/Poor.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/Files.h"
#include "common/Kategori.h"

// The memcpy calls below treat the vector's storage as the file image, which holds only while
// PoorRec stays trivially copyable and has no padding.
static_assert(std::is_trivially_copyable_v<yomi::PoorRec> && sizeof(yomi::PoorRec) == yomi::PoorRecBytes,
              "a record is its file image");

namespace yomi {

void decodePoorTable(std::string_view bytes, PoorTable& t) {
  t.resize(PoorRecords);
  const size_t n = std::min(bytes.size(), PoorFileBytes);
  auto* image = static_cast<char*>(static_cast<void*>(t.data()));
  std::memcpy(image, bytes.data(), n);
  // Short input, e.g. 800 bytes, fills records 0..9 and zeroes the other 3491, so a reused table
  // keeps nothing from before.
  std::memset(image + n, 0, PoorFileBytes - n);
}

PoorTable decodePoorTable(std::string_view bytes) {
  PoorTable t;
  decodePoorTable(bytes, t);
  return t;
}

void encodePoorTable(const PoorTable& t, std::string& out) {
  out.assign(PoorFileBytes, '\0');
  const size_t n = std::min(t.size(), static_cast<size_t>(PoorRecords));
  std::memcpy(out.data(), static_cast<const void*>(t.data()), n * PoorRecBytes);
}

std::string encodePoorTable(const PoorTable& t) {
  std::string out;
  encodePoorTable(t, out);
  return out;
}

PoorTable loadPoorTable(const std::filesystem::path& folder, int KategoriNo) {
  return decodePoorTable(readWholeFile(findFileNoCase(folder, kategoriFileName("Poor", KategoriNo))));
}

std::string pushPoorTypings(const std::filesystem::path& folder, int KategoriNo, std::span<const PoorTyping> typings) {
  const std::filesystem::path path = findFileNoCase(folder, kategoriFileName("Poor", KategoriNo));
  std::string bytes = readWholeFile(path);
  bytes.resize(PoorFileBytes, '\0');  // as decodePoorTable + encodePoorTable
  for (const PoorTyping& t : typings) {
    // Indices outside 0..3500 are skipped, so every write stays inside the 280,080-byte buffer.
    if (t.index < 0 || t.index >= PoorRecords) continue;
    char* at = bytes.data() + static_cast<size_t>(t.index) * PoorRecBytes;
    PoorRec rec;
    std::memcpy(static_cast<void*>(&rec), at, PoorRecBytes);
    rec.push(t.sec, t.loss);
    std::memcpy(at, static_cast<const void*>(&rec), PoorRecBytes);
  }
  return writeWholeFile(path, bytes);
}

std::string savePoorTable(const std::filesystem::path& folder, int KategoriNo, const PoorTable& t) {
  return writeWholeFile(findFileNoCase(folder, kategoriFileName("Poor", KategoriNo)), encodePoorTable(t));
}

}  // namespace yomi
