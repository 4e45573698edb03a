#include "words/WordList.h"

#include <array>

namespace yomi {

int32_t GokuSu(int kategoriNo) {
  static constexpr std::array<int32_t, 4> counts{2155, 3181, 3331, 2075};
  return kategoriNo >= 0 && kategoriNo < 4 ? counts[static_cast<size_t>(kategoriNo)] : 0;
}

bool GokuShutoku(const WordList* lists, int kategoriNo, int32_t index, GokuEntry& out) {
  if (kategoriNo < 0 || kategoriNo > 3 || lists == nullptr) return false;
  const WordList& list = lists[kategoriNo];
  if (list.partCount <= 0) return false;
  // The part is chosen by the bounds alone: below the second part's first index
  // goes to the first part, and so on; that part then answers only its range.
  int p = 0;
  while (p + 1 < list.partCount && index >= list.parts[p + 1].first) ++p;
  const WordPart& part = list.parts[p];
  if (index < part.first || index > part.last) return false;
  if (part.entries != nullptr) {
    const WordEntry& e = part.entries[index - part.first];
    out.strGoku = e.goku;
    out.strYomi = e.yomi;
    out.strPtn = e.ptn;
    return true;
  }
  if (part.packed == nullptr || part.text == nullptr) return false;
  const PackedWordEntry& e = part.packed[index - part.first];
  out.strGoku = part.text + e.goku;
  out.strYomi = part.text + e.yomi;
  out.strPtn = part.text + e.ptn;
  return true;
}

bool GokuShutoku(int kategoriNo, int32_t index, GokuEntry& out) {
  static const std::array<WordList, 4> lists{builtinWordList(0), builtinWordList(1), builtinWordList(2),
                                             builtinWordList(3)};
  return GokuShutoku(lists.data(), kategoriNo, index, out);
}

}  // namespace yomi
