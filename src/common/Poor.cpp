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

std::string savePoorTable(const std::filesystem::path& folder, int KategoriNo, const PoorTable& t) {
  return writeWholeFile(findFileNoCase(folder, kategoriFileName("Poor", KategoriNo)), encodePoorTable(t));
}

}  // namespace yomi
