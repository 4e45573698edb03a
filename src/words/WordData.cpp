#include "words/WordList.h"

// Placeholder until the generated tables of data/words/ are compiled in: every
// list is empty, so every lookup reports "not found".
namespace yomi {

const WordList& builtinWordList(int kategoriNo) {
  static const WordList empty{nullptr, 0};
  (void)kategoriNo;
  return empty;
}

}  // namespace yomi
