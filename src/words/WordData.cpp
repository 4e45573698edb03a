#include "words/WordList.h"

namespace yomi {
namespace {
// kBuiltinLists[4] and the tables behind it, generated at build time from
// data/words/<CODE>.tsv (a list whose file is missing is empty).
#include "words/WordTables.inc"
}  // namespace

const WordList& builtinWordList(int kategoriNo) {
  static const WordList empty{nullptr, 0};
  return kategoriNo >= 0 && kategoriNo < 4 ? kBuiltinLists[kategoriNo] : empty;
}

}  // namespace yomi
