#pragma once
// The four built-in word lists and the one lookup through which they are read.
// An index identifies its entry for good: the per-word sample file is keyed by it.
#include <cstdint>
#include <string>

namespace yomi {

// One entry, UTF-8: the word as displayed, its reading as the kana-key sequence
// (voiced kana as base + "゛"/"゜"), and one full-width "１"/"０" per reading
// character ("１" where the keystroke completes the next character of the word).
struct WordEntry {
  const char* goku;
  const char* yomi;
  const char* ptn;
};

// An entry of a compiled-in list: where its three texts start in the list's
// text (each ends with a zero byte). Offsets rather than pointers keep the
// tables constant in the executable: nothing in them is adjusted when the
// program is loaded.
struct PackedWordEntry {
  uint32_t goku;
  uint32_t yomi;
  uint32_t ptn;
};

// A contiguous range of indexes [first, last] served by one part of a list,
// either from entries or from packed entries into text.
struct WordPart {
  int32_t first;
  int32_t last;
  const WordEntry* entries;  // entries[i - first]; may be null while the data is missing
  const PackedWordEntry* packed = nullptr;  // packed[i - first], used when entries is null
  const char* text = nullptr;
};

struct WordList {
  const WordPart* parts;
  int partCount;
};

// The result of a lookup (`strGoku`, `strYomi`, `strPtn`).
struct GokuEntry {
  std::string strGoku;
  std::string strYomi;
  std::string strPtn;
};

// Number of entries per category: 2155, 3181, 3331, 2075; 0 outside 0..3.
int32_t GokuSu(int kategoriNo);

// Looks the entry up in the built-in lists. For an index without an entry
// (negative, GokuSu or above) or a category outside 0..3 it returns false and
// leaves `out` unchanged, so a caller that does not check sees the previous
// entry again.
[[nodiscard]] bool GokuShutoku(int kategoriNo, int32_t index, GokuEntry& out);

// The same over given lists (four of them, one per category), for tests and
// tools.
[[nodiscard]] bool GokuShutoku(const WordList* lists, int kategoriNo, int32_t index, GokuEntry& out);

// The built-in list of a category (empty parts while its data is missing).
const WordList& builtinWordList(int kategoriNo);

}  // namespace yomi
