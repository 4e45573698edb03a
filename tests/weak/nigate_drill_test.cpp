#include <gtest/gtest.h>

#include "common/KanaKey.h"
#include "weak/NigateDrill.h"

using namespace yomi;

namespace {

const DrillOptions kPlain{};

// The key event that types the current reading cell (Space at a separator).
DrillKeyResult typeRight(NigateDrill& d, const DrillOptions& o = kPlain) {
  const int e = d.KeyTbl[static_cast<size_t>(d.KeyPos)];
  return e == 0 ? drillKey(d, vk::Space, 0, o) : drillKey(d, e % 1000, e / 1000, o);
}

NigateDrill started(const char* goku, const char* yomi, const char* ptn, float top = 0.25f, bool hira = false) {
  NigateDrill d;
  prepareDrill(d, 7, goku, yomi, ptn, top, hira);
  startDrill(d, 1000);
  return d;
}

std::string joined(const RowCells& r) {
  std::string s;
  for (const std::string& c : r.text) s += c.empty() ? "." : c;
  return s;
}

}  // namespace

TEST(NigateDrill, PreparesTheStripsAndTheLimit) {
  NigateDrill d;
  prepareDrill(d, 3, "あいさつ", "あいさつ", "１１１１", 0.25f, false);  // R = 4
  EXPECT_EQ(d.LastPos, 49);
  EXPECT_EQ(limitText(d.LimitSec), "12.500");
  prepareDrill(d, 3, "ゆうだち", "ゆうた゛ち", "１１０１１", 0.25f, false);  // R = 5
  EXPECT_EQ(limitText(d.LimitSec), "15.000");
  EXPECT_EQ(d.LastPos, 59);
  EXPECT_FALSE(d.running);
  EXPECT_EQ(joined(wordRow(d)), "ゆうだち_ゆうだち_");
  EXPECT_EQ(joined(readingRow(d)), "ゆうた゛ち_ゆうた゛");
  EXPECT_EQ(wordRow(d).ink[4], DrillInk::ButtonFace);
  EXPECT_EQ(readingRow(d).ink[5], DrillInk::LightGrey);
  EXPECT_EQ(readingRow(d).ink[0], DrillInk::Kategori);
  // A word as long as the lists hold needs no fixed strip size.
  prepareDrill(d, 3, "あいうえおかきくけこさしすせそたち", "あいうえおかきくけこさしすせそたちつてとな",
               "１１１１１１１１１１１１１１１１１００００", 0.2f, false);
  EXPECT_EQ(d.LastPos, 10 * 22 - 1);
}

TEST(NigateDrill, RatingBoundaries) {
  const struct {
    int keyPos;
    const char* rating;
  } cases[] = {{0, "話になりません"},   {41, "話になりません"},   {42, "練習が足りません"},
               {47, "練習が足りません"}, {48, "この調子で練習してください"}, {53, "この調子で練習してください"},
               {54, "もう少しで克服です"}, {59, "もう少しで克服です"}};
  for (const auto& c : cases) EXPECT_EQ(drillRating(c.keyPos, 59), c.rating) << c.keyPos;
}

TEST(NigateDrill, AWholeDrillMastersTheWord) {
  NigateDrill d = started("帝王切開", "ていおうせつかい", "０１０１０１０１");
  // The word row moves every second kana.
  const char* rows[] = {"帝王切開_帝王切開_", "帝王切開_帝王切開_", "王切開_帝王切開_帝", "王切開_帝王切開_帝",
                        "切開_帝王切開_帝王"};
  for (const char* row : rows) {
    EXPECT_EQ(joined(wordRow(d)), row) << d.KeyPos;
    EXPECT_EQ(typeRight(d).outcome, KeyOutcome::Correct);
  }
  while (d.KeyPos < d.LastPos) ASSERT_NE(typeRight(d).outcome, KeyOutcome::Miss) << d.KeyPos;
  EXPECT_EQ(tickDrill(d, 1000 + 5000, 1).timeOver, false);
  // All kana of the tenth copy typed, its Space not: the rating if the time ran out now.
  EXPECT_EQ(drillRating(d.KeyPos, d.LastPos), "もう少しで克服です");
  EXPECT_EQ(typeRight(d).outcome, KeyOutcome::Mastered);
  EXPECT_FALSE(d.running);
  EXPECT_EQ(d.record, 7);
  EXPECT_EQ(drillKey(d, vk::Space, 0, kPlain).outcome, KeyOutcome::NotJudged);
  EXPECT_FALSE(tickDrill(d, 1000 + 100000, 1).timeOver);
}

TEST(NigateDrill, KatakanaReadingsInHiragana) {
  NigateDrill d = started("アーカイバー", "アーカイハ゛ー", "１１１１０１１", 0.25f, true);
  EXPECT_EQ(joined(readingRow(d)), "あーかいは゛ー_あー");
  EXPECT_EQ(joined(wordRow(d)), "アーカイバー_アーカ");
  EXPECT_EQ(typeRight(d).outcome, KeyOutcome::Correct);
  EXPECT_EQ(d.KeyTbl[0], 51);
}

TEST(NigateDrill, KeysAndModifiers) {
  // Readings: ぁ (Shift down), あ (no modifier), か (Shift ignored), ろ.
  const struct {
    const char* yomi;
    int code, mask;
    KeyOutcome outcome;
  } cases[] = {
      {"ぁ", 16, 1, KeyOutcome::NotJudged},  // Shift alone
      {"ぁ", 17, 2, KeyOutcome::Miss},       // Ctrl alone
      {"ぁ", 18, 4, KeyOutcome::Miss},       // Alt alone
      {"ぁ", 51, 1, KeyOutcome::Correct},
      {"ぁ", 51, 0, KeyOutcome::Miss},
      {"ぁ", 51, 3, KeyOutcome::Miss},       // with Ctrl
      {"あ", 51, 0, KeyOutcome::Correct},
      {"あ", 51, 2, KeyOutcome::Miss},
      {"か", 84, 0, KeyOutcome::Correct},
      {"か", 84, 7, KeyOutcome::Correct},
      {"ろ", 226, 0, KeyOutcome::Correct},
      {"ろ", 223, 1, KeyOutcome::Correct},
      {"あ", vk::Space, 0, KeyOutcome::Miss},  // Space on a kana cell
      {"あ", vk::BackSpace, 0, KeyOutcome::NotJudged},
      {"あ", 0, 0, KeyOutcome::NotJudged},     // a key the map does not know
  };
  for (const auto& c : cases) {
    NigateDrill d = started("x", c.yomi, "１");
    EXPECT_EQ(drillKey(d, c.code, c.mask, kPlain).outcome, c.outcome) << c.yomi << " " << c.code << " " << c.mask;
  }
  // At a separator only Space is right, a kana key is a miss.
  NigateDrill d = started("か", "か", "１");
  typeRight(d);
  EXPECT_EQ(drillKey(d, 84, 0, kPlain).outcome, KeyOutcome::Miss);
  EXPECT_EQ(drillKey(d, vk::Space, 1, kPlain).outcome, KeyOutcome::Separator);
}

TEST(NigateDrill, MissesAndBackSpaceMode) {
  const DrillOptions bs{.BackSpaceMode = true};
  NigateDrill d = started("あい", "あい", "１１");
  DrillKeyResult r = drillKey(d, 84, 0, bs);
  EXPECT_EQ(r.outcome, KeyOutcome::Miss);
  EXPECT_TRUE(r.beep);
  EXPECT_EQ(wordRow(d).ink[0], DrillInk::Red);
  EXPECT_EQ(readingRow(d).ink[0], DrillInk::Red);
  r = drillKey(d, 51, 0, bs);  // the right key, but the miss waits for BackSpace
  EXPECT_EQ(r.outcome, KeyOutcome::Locked);
  EXPECT_TRUE(r.beep);
  EXPECT_EQ(d.KeyPos, 0);
  EXPECT_EQ(drillKey(d, vk::BackSpace, 0, bs).outcome, KeyOutcome::Cleared);
  EXPECT_EQ(readingRow(d).ink[0], DrillInk::Kategori);
  EXPECT_EQ(d.KeyPos, 0);
  EXPECT_EQ(typeRight(d, bs).outcome, KeyOutcome::Correct);

  // Without BackSpace mode the next right key clears the red; silent misses.
  const DrillOptions quiet{.blnOtoNashi = true};
  d = started("あい", "あい", "１１");
  EXPECT_FALSE(drillKey(d, 84, 0, quiet).beep);
  EXPECT_EQ(drillKey(d, vk::BackSpace, 0, quiet).outcome, KeyOutcome::NotJudged);
  EXPECT_EQ(wordRow(d).ink[0], DrillInk::Red);
  EXPECT_EQ(typeRight(d, quiet).outcome, KeyOutcome::Correct);
  EXPECT_EQ(wordRow(d).ink[0], DrillInk::Black);
  EXPECT_FALSE(d.BsLock);
}

TEST(NigateDrill, TheRowSinksToTheLine) {
  NigateDrill d = started("あい", "あい", "１１", 0.25f);  // 7.5 s
  EXPECT_EQ(restTop(1.0), 360);
  EXPECT_EQ(restTop(1.357), 495);
  EXPECT_EQ(tickDrill(d, 1000 + 3750, 1.0).top, 1620);
  EXPECT_EQ(tickDrill(d, 1000 + 3750, 1.357).top, 2205);
  TickResult r = tickDrill(d, 1000 + 7400, 1.0);
  EXPECT_FALSE(r.timeOver);
  r = tickDrill(d, 1000 + 7500, 1.357);
  EXPECT_TRUE(r.timeOver);
  EXPECT_EQ(r.top, 3915);
  EXPECT_FALSE(d.running);
  EXPECT_EQ(drillKey(d, 51, 0, kPlain).outcome, KeyOutcome::NotJudged);

  // No best record: the limit is 0 and the first tick ends the drill.
  d = started("あい", "あい", "１１", 0.0f);
  EXPECT_EQ(limitText(d.LimitSec), "0.000");
  EXPECT_TRUE(tickDrill(d, 1000, 1.0).timeOver);
  EXPECT_EQ(drillRating(d.KeyPos, d.LastPos), "話になりません");
}

TEST(NigateDrill, SelectionKeys) {
  const struct {
    int code, selNo, count, expected;
  } cases[] = {{vk::F1, 0, 3, 0}, {vk::F1, 2, 3, 1}, {vk::F1, 0, 0, -1}, {vk::F2, 0, 3, 1},
               {vk::F2, 2, 3, -1}, {vk::F2, 0, 1, -1}, {vk::F2, 0, 0, -1}, {vk::Esc, 1, 3, -1}};
  for (const auto& c : cases) EXPECT_EQ(selectionByKey(c.code, c.selNo, c.count), c.expected) << c.code << c.selNo;
}
