// The word lists must let READY lay a run out quickly: 280 keystrokes (every
// reading plus one Space after each word, the last word possibly cut off), the
// 280th keystroke a kana rather than a Space, and the text with one "_" after
// each word within 264 cells. Draws many layouts per list with the READY rules
// and reports how many attempts an accepted layout takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <vector>

#include "common/Utf8.h"
#include "words/WordList.h"

using namespace yomi;

namespace {

struct Sizes {
  int cells;  // display cells of the word
  int keys;   // keystrokes of the reading
};

// One READY attempt; true when the layout is accepted.
bool attempt(const std::vector<Sizes>& words, std::mt19937& rng, int32_t& remembered) {
  std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(words.size()) - 1);
  int t = 0, y = 0;
  bool lastIsSpace = false;
  for (int slot = 0; slot <= 200 && y < 280; ++slot) {
    int32_t c = pick(rng);
    if (c == remembered) {
      c = pick(rng);  // the second draw stands, and is not remembered
    } else {
      remembered = c;
    }
    const Sizes& w = words[static_cast<size_t>(c)];
    t += w.cells + 1;  // the word and its "_"
    const int space = y + w.keys;
    if (y <= 279 && 279 < space) lastIsSpace = false;
    if (space == 279) lastIsSpace = true;
    y = space + 1;
  }
  return t <= 264 && !lastIsSpace;
}

}  // namespace

TEST(RunLayout, EveryListLaysOutARunWithinAFewAttempts) {
  constexpr int kLayouts = 10000;
  int present = 0;
  for (int cat = 0; cat < 4; ++cat) {
    ASSERT_GT(builtinWordList(cat).partCount, 0) << "category " << cat << " has no data";
    ++present;
    std::vector<Sizes> words;
    for (int32_t i = 0; i < GokuSu(cat); ++i) {
      GokuEntry e;
      ASSERT_TRUE(GokuShutoku(cat, i, e));
      words.push_back({static_cast<int>(utf8Length(e.strGoku)), static_cast<int>(utf8Length(e.strYomi))});
    }
    std::mt19937 rng(12345u + static_cast<unsigned>(cat));
    long total = 0;
    int worst = 0;
    for (int n = 0; n < kLayouts; ++n) {
      int32_t remembered = 10000;
      int tries = 1;
      while (!attempt(words, rng, remembered) && tries < 1001) ++tries;
      ASSERT_LT(tries, 1001) << "category " << cat << ": no layout in 1001 attempts";
      total += tries;
      worst = std::max(worst, tries);
    }
    const double mean = static_cast<double>(total) / kLayouts;
    std::cout << "category " << cat << ": mean attempts " << mean << ", worst " << worst << "\n";
    RecordProperty("meanAttemptsCategory" + std::to_string(cat), std::to_string(mean));
    EXPECT_LT(mean, 3.0) << "category " << cat;
  }
  EXPECT_EQ(present, 4);
}
