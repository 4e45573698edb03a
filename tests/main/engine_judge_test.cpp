// Keystroke judging: which key events advance the run, which are misses, which
// are never judged; BackSpace mode; the miss limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/RunEngine.h"
#include "engine_support.h"

using namespace yomi;
using namespace yomi::test;

namespace {

// One word, laid out as あ か ぁ ろ ゜ _ (six positions; 280 = 6 x 46 + 4, so
// position 279 is "ろ").
TestLists judgeList() { return TestLists({{"亜", "あかぁろ゜", "００００１"}}); }

bool has(const KeyResult& r, Effect::Kind k) {
  return std::any_of(r.effects.begin(), r.effects.end(), [k](const Effect& e) { return e.kind == k; });
}

enum class Outcome { Accepted, Separator, Miss, Nothing };

Outcome outcomeOf(const KeyResult& r) {
  if (has(r, Effect::Accepted)) return Outcome::Accepted;
  if (has(r, Effect::SeparatorPassed)) return Outcome::Separator;
  if (has(r, Effect::Miss)) return Outcome::Miss;
  return Outcome::Nothing;
}

}  // namespace

TEST(EngineJudge, KeyEventsAgainstTheExpectedKey) {
  struct Case {
    int pos;  // 0 あ, 1 か, 2 ぁ, 3 ろ, 4 ゜, 5 separator
    int code, mask;
    Outcome want;
  } cases[] = {
      {0, 51, 0, Outcome::Accepted},   {0, 51, 1, Outcome::Miss},       // Shift + あ types ぁ
      {0, 51, 2, Outcome::Miss},       {0, 16, 1, Outcome::Nothing},    // Shift alone never counts
      {0, 32, 0, Outcome::Miss},       {0, 84, 0, Outcome::Miss},
      {1, 84, 1, Outcome::Accepted},   {1, 84, 2, Outcome::Accepted},   // か takes any modifier
      {1, 84, 4, Outcome::Accepted},   {2, 51, 1, Outcome::Accepted},
      {2, 51, 0, Outcome::Miss},       {2, 51, 3, Outcome::Miss},       // Shift + Ctrl
      {3, 226, 0, Outcome::Accepted},  {3, 223, 0, Outcome::Accepted},  // the other ろ key
      {3, 223, 1, Outcome::Accepted},  {4, 219, 1, Outcome::Miss},
      {4, 219, 0, Outcome::Accepted},  {5, 32, 0, Outcome::Separator},
      {5, 32, 1, Outcome::Separator},  {5, 32, 2, Outcome::Separator},  // Space with any modifier
      {5, 32, 7, Outcome::Separator},  {5, 84, 0, Outcome::Miss},       // a kana at a separator
      {5, 0, 0, Outcome::Miss},
      // Keys that are never judged, and some that are.
      {0, 8, 0, Outcome::Nothing},     {0, 17, 2, Outcome::Nothing},    {0, 29, 0, Outcome::Nothing},
      {0, 91, 0, Outcome::Nothing},    {0, 93, 0, Outcome::Nothing},    {0, 240, 0, Outcome::Nothing},
      {0, 242, 0, Outcome::Nothing},   {0, 18, 4, Outcome::Nothing},    {0, 92, 0, Outcome::Miss},
      {0, 28, 0, Outcome::Miss},       {0, 122, 0, Outcome::Miss},
  };
  auto words = judgeList();
  RunOptions opt;
  for (const auto& c : cases) {
    RunEngine e(1);
    startRun(e, words.lists, opt, 1000, 0);
    const ClockMs t = typeTo(e, c.pos, opt, 1050);
    const auto r = e.judgeKey(c.code, c.mask, t + 100, opt);
    const int want = c.want == Outcome::Accepted || c.want == Outcome::Separator ? c.pos + 1 : c.pos;
    EXPECT_EQ(outcomeOf(r), c.want) << "pos " << c.pos << " code " << c.code << " mask " << c.mask;
    EXPECT_EQ(e.state().YomiPos, want) << "pos " << c.pos << " code " << c.code;
    EXPECT_EQ(e.state().MissSu, c.want == Outcome::Miss ? 1 : 0) << "pos " << c.pos << " code " << c.code;
  }
}

TEST(EngineJudge, MissMarksCellsTimeAndFlag) {
  auto words = judgeList();
  RunOptions opt;
  RunEngine e(1);
  // A miss of the previous run at position 2 is not cleared, yet must not
  // count as a miss of this run.
  e.state().MissJikoku[2] = 1500;
  startRun(e, words.lists, opt, 5000, 0);
  ClockMs t = typeTo(e, 1, opt, 5050);
  auto r = e.judgeKey(51, 0, t + 30, opt);  // あ where か is expected
  EXPECT_EQ(e.state().MissJikoku[1], t + 30);
  EXPECT_TRUE(e.state().MissFlag[0]) << "the current text cell is still 亜";
  EXPECT_EQ(e.cells().mojiInk[1], Ink::Red);
  EXPECT_EQ(e.cells().kanaInk[0], Ink::Red);
  EXPECT_TRUE(has(r, Effect::Beep));
  opt.blnOtoNashi = true;
  EXPECT_FALSE(has(e.judgeKey(51, 0, t + 40, opt), Effect::Beep));
  e.judgeKey(84, 0, t + 60, opt);
  EXPECT_GT(e.state().MissJikoku[1], e.state().ToutatsuJikoku[1]) << "a miss at 1 is later than its arrival";
  EXPECT_LT(e.state().MissJikoku[2], e.state().ToutatsuJikoku[2]) << "no miss at 2 in this run";
  EXPECT_EQ(e.cells().mojiInk[1], Ink::Grey);
}

TEST(EngineJudge, BackSpaceModeWaitsForBackSpace) {
  auto words = judgeList();
  RunOptions opt;
  opt.BackSpaceMode = true;
  RunEngine e(1);
  startRun(e, words.lists, opt, 1000, 0);
  ClockMs t = typeTo(e, 1, opt, 1050);
  EXPECT_TRUE(e.judgeKey(8, 0, t + 10, opt).effects.empty()) << "BackSpace outside the wait changes nothing";
  e.judgeKey(51, 0, t + 20, opt);  // miss
  EXPECT_TRUE(e.state().BSMachi);
  // The right key, and Shift alone, are misses until BackSpace.
  EXPECT_EQ(outcomeOf(e.judgeKey(84, 0, t + 30, opt)), Outcome::Miss);
  EXPECT_EQ(outcomeOf(e.judgeKey(16, 1, t + 40, opt)), Outcome::Miss);
  EXPECT_EQ(e.state().MissSu, 3);
  EXPECT_EQ(e.state().YomiPos, 1);
  auto r = e.judgeKey(8, 0, t + 50, opt);
  EXPECT_TRUE(has(r, Effect::BackSpaceCleared));
  EXPECT_FALSE(e.state().BSMachi);
  EXPECT_EQ(e.state().MissJikoku[1], t + 50);
  EXPECT_EQ(e.cells().mojiInk[1], Ink::Kategori);
  EXPECT_EQ(e.cells().kanaInk[0], Ink::Black);
  EXPECT_EQ(outcomeOf(e.judgeKey(84, 0, t + 60, opt)), Outcome::Accepted);
  EXPECT_EQ(e.state().MissSu, 3);
}

TEST(EngineJudge, MissLimitEndsTheRunWithItsText) {
  struct Case {
    int limit;
    bool backSpaceMode;
    const char* text;
  } cases[] = {
      {0, false, "無念！ミスです。全神経を集中してください。"},
      {5, false, "ミスの上限回数　5回を超えました。"},
      {5, true, "ミスの上限回数　5回を超えました。"},  // misses counted while waiting for BackSpace
      {99, false, "ミスが多過ぎます。始めからやり直してください。"},
  };
  auto words = judgeList();
  for (const auto& c : cases) {
    RunOptions opt;
    opt.MissJougen = c.limit;
    opt.BackSpaceMode = c.backSpaceMode;
    RunEngine e(1);
    startRun(e, words.lists, opt, 1000, 0);
    ClockMs t = 2000;
    for (int i = 1; i <= c.limit; ++i) {
      auto r = e.judgeKey(84, 0, t += 10, opt);  // か where あ is expected
      ASSERT_FALSE(r.abort.aborted) << c.limit << " miss " << i;
    }
    auto r = e.judgeKey(84, 0, t += 10, opt);
    EXPECT_TRUE(r.abort.aborted) << c.limit;
    EXPECT_EQ(r.abort.text, c.text);
    EXPECT_TRUE(r.abort.logInterrupted);
    EXPECT_EQ(e.state().MissSu, c.limit + 1);
    EXPECT_EQ(e.phase(), RunPhase::Stopped);
    EXPECT_TRUE(e.judgeKey(51, 0, t += 10, opt).effects.empty()) << "no judging after the abort";
  }
}

TEST(EngineJudge, EscapeAltAndInputMethodKeys) {
  auto words = judgeList();
  RunOptions opt;
  RunEngine e(1);
  // At rest and in the countdown Esc returns to READY without logging.
  auto atRest = e.judgeKey(27, 0, 10, opt);
  ASSERT_EQ(atRest.effects.size(), 1u);
  EXPECT_EQ(atRest.effects[0].kind, Effect::Escape);
  EXPECT_EQ(atRest.effects[0].aux, 0);
  opt.intCountDown = 4;
  ASSERT_TRUE(e.ready(words.lists, opt, 1000).accepted);
  EXPECT_EQ(e.judgeKey(27, 0, 1100, opt).effects[0].aux, 0);
  startRun(e, words.lists, opt, 2000, 0);
  EXPECT_EQ(e.judgeKey(18, 4, 2100, opt).effects[0].kind, Effect::Swallow);
  EXPECT_EQ(e.judgeKey(229, 0, 2100, opt).effects[0].kind, Effect::ImeClose);
  auto running = e.judgeKey(27, 0, 2200, opt);
  EXPECT_EQ(running.effects[0].aux, 1) << "Esc during the run logs it";
  EXPECT_EQ(e.phase(), RunPhase::Stopped);
}

TEST(EngineJudge, CompactPopupKeys) {
  auto words = judgeList();
  RunOptions opt;
  opt.CompactMode = true;
  RunEngine e(1);
  EXPECT_FALSE(e.opensCompactPopup(122, opt)) << "not at rest";
  startRun(e, words.lists, opt, 1000, 0);
  EXPECT_TRUE(e.opensCompactPopup(122, opt));
  EXPECT_TRUE(e.opensCompactPopup(93, opt));
  EXPECT_FALSE(e.opensCompactPopup(84, opt));
  // Menu closed without a choice: F11 is then judged (a miss), the menu key is not.
  EXPECT_EQ(outcomeOf(e.judgeKey(122, 0, 1200, opt)), Outcome::Miss);
  EXPECT_EQ(outcomeOf(e.judgeKey(93, 0, 1300, opt)), Outcome::Nothing);
  opt.CompactMode = false;
  EXPECT_FALSE(e.opensCompactPopup(122, opt));
}

TEST(EngineJudge, SeparatorMovesTheBoldWord) {
  auto words = judgeList();
  RunOptions opt;
  RunEngine e(1);
  startRun(e, words.lists, opt, 1000, 0);
  for (int p = 0; p < 5; ++p) EXPECT_TRUE(e.cells().mojiBold[static_cast<size_t>(p)]) << p;
  EXPECT_FALSE(e.cells().mojiBold[6]);
  ClockMs t = typeTo(e, 6, opt, 1050);
  (void)t;
  for (int p = 0; p < 6; ++p) EXPECT_FALSE(e.cells().mojiBold[static_cast<size_t>(p)]) << p;
  for (int p = 6; p < 11; ++p) EXPECT_TRUE(e.cells().mojiBold[static_cast<size_t>(p)]) << p;
  EXPECT_FALSE(e.cells().mojiBold[11]);
  // Text: 亜 completed at ゜, "_" completed by the Space.
  EXPECT_EQ(e.state().TextPos, 2);
  EXPECT_EQ(e.cells().kanaInk[0], Ink::Silver);
  EXPECT_EQ(e.cells().kanaInk[1], Ink::Silver);
  EXPECT_EQ(e.stripCell(3).caption, "亜");
  EXPECT_EQ(e.stripCell(1).caption, "亜");
  EXPECT_EQ(e.stripCell(0).caption, "");
}

TEST(EngineJudge, KeyGuideAndCompactModeEffects) {
  auto words = judgeList();
  struct Case {
    bool guideOpen, missOnly, backSpaceMode;
    int missKey, shiftKey;  // -1: no GuideMissKey
    bool backSpaceKey;
  } cases[] = {
      {true, true, false, 2, 49, false},     // ぁ: the あ key with the right Shift
      {true, false, false, -1, -1, false},   // all keys guided: nothing extra on a miss
      {true, false, true, -1, -1, true},
      {false, true, true, -1, -1, false},    // guide closed
  };
  for (const auto& c : cases) {
    RunOptions opt;
    opt.blnKeyGuid = c.guideOpen;
    opt.blnMissGuide = c.missOnly;
    opt.BackSpaceMode = c.backSpaceMode;
    RunEngine e(1);
    startRun(e, words.lists, opt, 1000, 0);
    ClockMs t = typeTo(e, 2, opt, 1050);
    auto r = e.judgeKey(51, 0, t + 10, opt);  // あ where ぁ is expected
    int key = -1, shift = -1;
    for (const auto& eff : r.effects) {
      if (eff.kind != Effect::GuideMissKey) continue;
      key = eff.index;
      shift = eff.aux;
    }
    EXPECT_EQ(key, c.missKey);
    EXPECT_EQ(shift, c.shiftKey);
    EXPECT_EQ(has(r, Effect::GuideBackSpace), c.backSpaceKey);
  }

  // Compact mode: typed cells leave the grid; a miss shows its neighbours again.
  RunOptions opt;
  opt.CompactMode = true;
  RunEngine e(1);
  startRun(e, words.lists, opt, 1000, 0);
  ClockMs t = typeTo(e, 2, opt, 1050);
  EXPECT_TRUE(e.cells().mojiHidden[0] && e.cells().mojiHidden[1] && e.cells().mojiHidden[2]);
  EXPECT_FALSE(e.cells().mojiHidden[3]);
  auto r = e.judgeKey(84, 0, t + 10, opt);
  EXPECT_TRUE(has(r, Effect::MissBox));
  for (size_t p = 1; p <= 3; ++p) {
    EXPECT_FALSE(e.cells().mojiHidden[p]) << p;
    EXPECT_FALSE(e.cells().mojiBold[p]) << p;
  }
}
