#include "common/Poor.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/Files.h"
#include "common/Kategori.h"

static_assert(std::is_trivially_copyable_v<yomi::PoorRec> && sizeof(yomi::PoorRec) == yomi::PoorRecBytes,
              "a record is its file image");

namespace yomi {

PoorTable decodePoorTable(std::string_view bytes) {
  PoorTable t(PoorRecords);
  std::memcpy(static_cast<void*>(t.data()), bytes.data(), std::min(bytes.size(), PoorFileBytes));
  return t;
}

std::string encodePoorTable(const PoorTable& t) {
  std::string out(PoorFileBytes, '\0');
  size_t n = std::min(t.size(), static_cast<size_t>(PoorRecords));
  std::memcpy(out.data(), static_cast<const void*>(t.data()), n * PoorRecBytes);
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
