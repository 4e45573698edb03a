/*
 * Checks word lookup over a small list split into three parts. GokuShutoku finds the part whose
 * first..last range holds the global index and fills a GokuEntry. A failed lookup returns false
 * and leaves the entry as it was. GokuSu gives the counts of the built-in lists.
 */
#include <gtest/gtest.h>

#include "words/WordList.h"

using namespace yomi;

namespace {
// A small list in three parts, the way the built-in lists are split.
const WordEntry part1[] = {{"あい", "あい", "１１"}, {"かぎ", "かき゛", "１０１"}};
const WordEntry part2[] = {{"愛情", "あいし゛ょう", "０１０００１"}};
const WordEntry part3[] = {{"アイス", "アイス", "１１１"}, {"ムンムン", "ムンムン", "１１１１"}};
// The parts cover indices 0–1, 2 and 3–4, so index 4 is the second entry of the third part.
const WordPart parts[] = {{0, 1, part1}, {2, 2, part2}, {3, 4, part3}};
// Only list 0 has parts.
const WordList lists[4] = {{parts, 3}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}};
}  // namespace

TEST(WordLookup, FindsEachPart) {
  struct Case {
    int32_t index;
    const char* goku;
    const char* yomi;
    const char* ptn;
  } cases[] = {{0, "あい", "あい", "１１"},
               {1, "かぎ", "かき゛", "１０１"},
               {2, "愛情", "あいし゛ょう", "０１０００１"},
               {4, "ムンムン", "ムンムン", "１１１１"}};
  for (const auto& c : cases) {
    GokuEntry e;
    ASSERT_TRUE(GokuShutoku(lists, 0, c.index, e)) << c.index;
    EXPECT_EQ(e.strGoku, c.goku);
    EXPECT_EQ(e.strYomi, c.yomi);
    EXPECT_EQ(e.strPtn, c.ptn);
  }
}

TEST(WordLookup, MissLeavesThePreviousEntry) {
  GokuEntry e;
  ASSERT_TRUE(GokuShutoku(lists, 0, 3, e));
  for (int32_t bad : {-1, 5, 1000000}) {
    EXPECT_FALSE(GokuShutoku(lists, 0, bad, e)) << bad;
    EXPECT_EQ(e.strGoku, "アイス");
    EXPECT_EQ(e.strYomi, "アイス");
    EXPECT_EQ(e.strPtn, "１１１");
  }
  // Category indices 4 and -1 lie outside the four lists.
  EXPECT_FALSE(GokuShutoku(lists, 4, 0, e));
  EXPECT_FALSE(GokuShutoku(lists, -1, 0, e));
  EXPECT_FALSE(GokuShutoku(lists, 1, 0, e));  // a list without data
  EXPECT_EQ(e.strGoku, "アイス");
}

TEST(WordLookup, Counts) {
  EXPECT_EQ(GokuSu(0), 2155);
  EXPECT_EQ(GokuSu(1), 3181);
  EXPECT_EQ(GokuSu(2), 3331);
  EXPECT_EQ(GokuSu(3), 2075);
  EXPECT_EQ(GokuSu(4), 0);
}
