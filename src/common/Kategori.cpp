/*
 * Builds the window title and the per-category log file name, using category 0 for any
 * out-of-range category number.
 */
#include "common/Kategori.h"

namespace yomi {

std::string windowTitle(int kategoriNo) {
  int k = isValidKategori(kategoriNo) ? kategoriNo : 0;
  return std::string("ヨミウチミナモ　〔 ") + kKategori[static_cast<size_t>(k)].name + " 〕";
}

std::string kategoriFileName(const char* prefix, int kategoriNo) {
  int k = isValidKategori(kategoriNo) ? kategoriNo : 0;
  return std::string(prefix) + kKategori[static_cast<size_t>(k)].code + ".log";
}

}  // namespace yomi
