/*
 * Recognises a category's heavy-user cache by its exact eleven-character shape: six digits, the
 * category digit, a dot, and ymw in any case.
 */
#include "common/ProgramFiles.h"

namespace yomi {

bool isHeavyCacheName(std::string_view name, int kategoriNo) {
  if (name.size() != 11) return false;
  for (size_t i = 0; i < 6; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return name[6] == '0' + kategoriNo && name[7] == '.' && (name[8] | 0x20) == 'y' && (name[9] | 0x20) == 'm' &&
         (name[10] | 0x20) == 'w';
}

}  // namespace yomi
