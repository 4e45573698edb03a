// The run from READY to the end: layout, countdown, clock, lamps, laps, the
// end-of-run result.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "common/Utf8.h"
#include "engine_support.h"
#include "main/RunEngine.h"

using namespace yomi;
using namespace yomi::test;

namespace {

// "漢" read か ん: three positions a word (か ん _), two text cells; position
// 279 is the "か" of word 94, cut off in the middle of its character.
TestLists kanList() { return TestLists({{"漢", "かん", "０１"}}); }

// Time handed to ready and startRun as the moment of READY; every other time in these tests is an
// offset from it.
constexpr ClockMs kReady = 10000;
// GO comes 50 ms after READY: the tests expect the arrival time at position 0 to be exactly this
// value, so keystroke times built from it line up with the engine's lap and total arithmetic.
constexpr ClockMs kGo = kReady + 50;

// Plays a whole run: lap k takes lapMs[k], its 35 keystrokes evenly spread,
// the last one exactly at the lap's end. Returns the last effects.
KeyResult playLaps(RunEngine& e, const RunOptions& opt, const std::array<ClockMs, 8>& lapMs, int upToLap = 8) {
  // One result object is passed to every judgeKey call and refilled each time, so after the loop
  // it holds only the effects of the final keystroke.
  KeyResult last;
  ClockMs lapStart = kGo;
  for (int k = 0; k < upToLap; ++k) {
    for (int j = 0; j < 35; ++j) {
      // Keystroke j of a lap lands at (j + 1) / 35 of the lap. For 5250 ms the first is 150 ms
      // after the lap start and the 35th is 35 × 5250 / 35 = 5250 exactly. Integer division can
      // round earlier keystrokes down but never the last. Eight laps of 35 make the 280 positions.
      const ClockMs t = lapStart + (j + 1) * lapMs[static_cast<size_t>(k)] / 35;
      // Asks the engine for the key and modifier mask that the current position accepts, so the
      // run is played without a miss.
      auto key = expectedKey(e);
      e.judgeKey(key.code, key.mask, t, opt, last);
      // Stops on the first abort so no more keys reach an engine that has already stopped.
      if (last.abort.aborted) return last;
    }
    // The next lap starts from the planned lap end, not from a rounded keystroke time, so lap
    // boundaries stay exact.
    lapStart += lapMs[static_cast<size_t>(k)];
  }
  return last;
}

bool has(const KeyResult& r, Effect::Kind k) {
  return std::any_of(r.effects.begin(), r.effects.end(), [k](const Effect& e) { return e.kind == k; });
}

}  // namespace

TEST(EngineRun, WholeRunGivesLapsTotalLevelMissesAndDate) {
  auto words = kanList();
  RunOptions opt;
  // Seconds since midnight at GO; finishRun compares it with the wall time given at the end.
  const double goTimeOfDay = 36000.25;  // 10:00:00.25
  RunEngine fresh(7);
  startRun(fresh, words.lists, opt, kReady, goTimeOfDay);
  // 93 whole words of three positions fill 279 positions at 4 each, giving 372, and position 279
  // is word 94's か, worth 2, giving 374.
  EXPECT_EQ(fresh.state().RomajiSu280, 93 * 4 + 2);  // か 2, ん 1, _ 1 a word; then the last か
  // Lap 3 is 2 s slower; two misses at position 52 (the か of word 17).
  std::array<ClockMs, 8> lapMs{5250, 5250, 7250, 5250, 5250, 5250, 5250, 5250};
  // Same timing as playLaps, inlined so that misses can be injected and every LapClosed effect
  // collected.
  ClockMs lapStart = kGo;
  KeyResult r;
  std::vector<int> lapsClosed;
  for (int k = 0; k < 8; ++k) {
    for (int j = 0; j < 35; ++j) {
      const ClockMs at = lapStart + (j + 1) * lapMs[static_cast<size_t>(k)] / 35;
      // Fires once, just before the keystroke that leaves position 51: two wrong keys at 20 and 10
      // ms before it. The MissSu check stops the injection after the first time.
      if (fresh.state().YomiPos == 51 && fresh.state().MissSu == 0) {
        fresh.judgeKey(81, 0, at - 20, opt);
        fresh.judgeKey(81, 0, at - 10, opt);
      }
      auto key = expectedKey(fresh);
      fresh.judgeKey(key.code, key.mask, at, opt, r);
      // Records the lap index of every LapClosed effect; the test expects each lap closed once and
      // in order.
      for (const auto& eff : r.effects)
        if (eff.kind == Effect::LapClosed) lapsClosed.push_back(eff.index);
    }
    lapStart += lapMs[static_cast<size_t>(k)];
  }
  EXPECT_EQ(lapsClosed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  ASSERT_TRUE(has(r, Effect::RunFinished));
  const auto& st = fresh.state();
  EXPECT_EQ(st.YomiPos, 280);
  // The total is 7 × 5250 + 7250 = 44000 ms after GO.
  EXPECT_EQ(st.ToutatsuJikoku[280], kGo + 44000);
  // The first keystroke lands 5250 / 35 = 150 ms after GO.
  EXPECT_EQ(st.ToutatsuJikoku[1], kGo + 150);
  EXPECT_EQ(fresh.phase(), RunPhase::Finished);

  // The wall time is exactly GO plus the 44.0 s total, so the wall-clock check passes and the run
  // is recorded.
  WallTime wall{goTimeOfDay + 44.0, Date{2026, 12, 14}};
  opt.sngMokuhyou = 5.5f;  // 44.0 s: exactly on target, so missed by "0.001"
  const auto res = fresh.finishRun(wall, opt);
  EXPECT_TRUE(res.recorded);
  const std::array<float, 8> laps{5.25f, 5.25f, 7.25f, 5.25f, 5.25f, 5.25f, 5.25f, 5.25f};
  // Each lap is its duration in seconds: 5250 ms gives 5.25.
  EXPECT_EQ(st.Konkai.Lap, laps);
  EXPECT_FLOAT_EQ(st.Konkai.Total, 44.0f);
  EXPECT_EQ(res.keikaText, " 44.0");
  EXPECT_EQ(res.level.LevelStr, "XF");  // 44 is XE's bound, so the next level
  EXPECT_EQ(st.Konkai.Miss, 2);
  EXPECT_EQ(st.Konkai.Tasseibi, "26.12.14");
  EXPECT_EQ(res.verdict.text, "目標まであと　0.001　秒");
  EXPECT_EQ(res.indicator0, Ink::Yellow);
  // Text recoloured for the finished run: the missed character red.
  EXPECT_TRUE(fresh.state().MissFlag[34]);
  EXPECT_EQ(fresh.cells().kanaInk[34], Ink::Red);
  EXPECT_EQ(fresh.cells().kanaInk[0], Ink::Black);
  // Text cell 1 is word 0's separator, painted in the window background after the run.
  EXPECT_EQ(fresh.cells().kanaInk[1], Ink::WindowBackground);
  // Miss times: later than the arrival at 51 only.
  EXPECT_GT(st.MissJikoku[51], st.ToutatsuJikoku[51]);
  // Position 52 was reached after both misses, so its miss time is not later than its arrival.
  EXPECT_LE(st.MissJikoku[52], st.ToutatsuJikoku[52]);
}

TEST(EngineRun, LapOverLimitAbortsWithoutLogging) {
  struct Case {
    ClockMs firstLapMs;
    bool aborted;
  } cases[] = {{99950, true}, {99900, false}};
  auto words = kanList();
  RunOptions opt;
  for (const auto& c : cases) {
    RunEngine e(3);
    startRun(e, words.lists, opt, kReady, 0);
    // Only the first lap is played; the other seven durations are not used.
    auto r = playLaps(e, opt, {c.firstLapMs, 5000, 5000, 5000, 5000, 5000, 5000, 5000}, 1);
    EXPECT_EQ(r.abort.aborted, c.aborted) << c.firstLapMs;
    if (c.aborted) {
      EXPECT_EQ(r.abort.text, "遅過ぎます。始めからやり直してください。");
      EXPECT_FALSE(r.abort.logInterrupted);
      EXPECT_EQ(e.phase(), RunPhase::Stopped);
    } else {
      EXPECT_TRUE(e.lapClosed(0));
      EXPECT_EQ(lapText(e.state().Konkai.Lap[0]), " 99.900");
    }
  }
}

TEST(EngineRun, ClockAbortsAfter400Seconds) {
  auto words = kanList();
  RunOptions opt;
  RunEngine e(3);
  startRun(e, words.lists, opt, kReady, 0);
  // Exactly 400 s after GO is still within the limit; one millisecond more aborts and, unlike the
  // lap limit, marks the log as interrupted.
  auto atLimit = e.clockTick(kGo + 400000);
  EXPECT_FALSE(atLimit.abort.aborted);
  EXPECT_EQ(atLimit.keikaText, " 400.0");
  auto over = e.clockTick(kGo + 400001);
  EXPECT_TRUE(over.abort.aborted);
  EXPECT_EQ(over.abort.text, "    遅過ぎます。始めからやり直してください。");
  EXPECT_TRUE(over.abort.logInterrupted);
  EXPECT_EQ(e.phase(), RunPhase::Stopped);
}

TEST(EngineRun, WallClockCheck) {
  struct Case {
    ClockMs lastLapMs;     // laps 1..7 take 4.5 s each
    double wallDiff;       // wall-clock time minus the total
    double goTimeOfDay;
    bool recorded;
  } cases[] = {
      {4400, 0.6, 3600, false},   // 35.9 s, 0.6 s off
      {4400, 0.4, 3600, true},
      {4400, -0.6, 3600, false},
      {4500, 0.6, 3600, true},    // 36.0 s is not checked
      {4400, 0.2, 86390, true},   // passes midnight
  };
  auto words = kanList();
  RunOptions opt;
  for (const auto& c : cases) {
    RunEngine e(5);
    startRun(e, words.lists, opt, kReady, c.goTimeOfDay);
    playLaps(e, opt, {4500, 4500, 4500, 4500, 4500, 4500, 4500, c.lastLapMs});
    // Seven laps of 4500 ms give 31500 ms, so a 4400 ms last lap makes a 35.9 s total.
    const double total = (31500 + c.lastLapMs) / 1000.0;
    double tod = c.goTimeOfDay + total + c.wallDiff;
    // The time of day wraps at 86400 s: 86390 + 35.9 + 0.2 = 86426.1 becomes 26.1, and the run is
    // still recorded.
    if (tod >= 86400) tod -= 86400;
    auto res = e.finishRun(WallTime{tod, Date{2026, 1, 2}}, opt);
    EXPECT_EQ(res.recorded, c.recorded) << c.lastLapMs << " " << c.wallDiff;
    // A recorded run has no message; a rejected one has the instability message.
    EXPECT_EQ(res.message, c.recorded ? "" : "動作が不安定になっています。記録の保存に失敗しました。");
  }
}

TEST(EngineRun, CountdownValues) {
  struct Case {
    int intCountDown;
    ClockMs sinceReady;
    int value;  // -1 nothing shown
    const char* label3;
  } cases[] = {
      {4, 50, 3, " 3"},     {4, 1000, 3, " 3"},  {4, 1050, 2, "   2"}, {4, 2000, 2, "   2"},
      {4, 2001, 1, "     1"}, {4, 3000, 1, "     1"}, {4, 3001, 0, " GO!"},
      {4, 9000, 0, " GO!"},  // a stalled countdown still starts
      {1, 50, 0, " GO!"},   {2, 50, 1, "     1"},
  };
  auto words = kanList();
  for (const auto& c : cases) {
    RunOptions opt;
    opt.intCountDown = c.intCountDown;
    RunEngine e(2);
    ASSERT_TRUE(e.ready(words.lists, opt, kReady).accepted);
    // The second argument is a timer reading that the tick stores in KaishiTimer, and the tick
    // time itself goes into KaishiJikoku.
    auto r = e.countdownTick(kReady + c.sinceReady, 100.5, opt);
    EXPECT_EQ(r.value, c.value) << c.intCountDown << " " << c.sinceReady;
    EXPECT_EQ(r.label3, c.label3) << c.intCountDown << " " << c.sinceReady;
    // The run starts only on the tick that shows 0 (GO). Before that the engine stays in the
    // countdown.
    EXPECT_EQ(e.phase(), c.value == 0 ? RunPhase::Running : RunPhase::Countdown);
    // These cases put the change from 3 to 2 between 1000 and 1050 ms after READY, and the later
    // changes just after 2000 and 3000 ms. A count of 1 goes straight to GO and a count of 2
    // starts at 1.
    EXPECT_EQ(e.state().KaishiJikoku, kReady + c.sinceReady);
    EXPECT_FLOAT_EQ(e.state().KaishiTimer, 100.5f);
  }
  // At GO the open key guide shows the first key, unless it shows misses only.
  struct GuideCase {
    bool open, missOnly, guide;
  } guides[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& g : guides) {
    RunOptions opt;
    opt.intCountDown = 1;
    opt.blnKeyGuid = g.open;
    opt.blnMissGuide = g.missOnly;
    RunEngine e(2);
    ASSERT_TRUE(e.ready(words.lists, opt, kReady).accepted);
    // The guide flag is set at GO only when the key guide is open and not limited to misses.
    EXPECT_EQ(e.countdownTick(kReady + 50, 0, opt).guide, g.guide) << g.open << g.missOnly;
  }
}

TEST(EngineRun, GoFillsTheDisplayModel) {
  auto words = kanList();
  RunOptions opt;
  RunEngine e(2);
  startRun(e, words.lists, opt, kReady, 0);
  const auto& cells = e.cells();
  EXPECT_EQ(cells.mojiInk[0], Ink::Kategori);
  // Separator cells are drawn in the button face colour, so they do not show against the form.
  EXPECT_EQ(cells.mojiInk[2], Ink::ButtonFace);  // separator: invisible
  EXPECT_TRUE(cells.mojiBold[0] && cells.mojiBold[1] && !cells.mojiBold[3]);
  // Reached cells: 93 "漢" + 93 "_" + the cut-off last "漢" = 187.
  EXPECT_EQ(e.reachedCells(), 187);
  EXPECT_EQ(cells.kanaInk[186], Ink::Black);
  EXPECT_EQ(cells.kanaInk[187], Ink::WindowBackground);  // "_" beyond the end
  EXPECT_EQ(cells.kanaInk[188], Ink::Grey);              // nothing there, but beyond the end
  // By default text cells 147 to 240 start hidden and their neighbours 146 and 241 do not;
  // blnBigNashi turns this hidden block off.
  EXPECT_TRUE(cells.mojiHidden[147] && cells.mojiHidden[240] && !cells.mojiHidden[146] && !cells.mojiHidden[241]);
  EXPECT_EQ(e.state().ToutatsuJikoku[0], kGo);

  RunEngine noStrip(2);
  opt.blnBigNashi = true;
  startRun(noStrip, words.lists, opt, kReady, 0);
  EXPECT_FALSE(noStrip.cells().mojiHidden[147]);
}

TEST(EngineRun, StripSwapsCoveredRowsAtLapFour) {
  auto words = kanList();
  RunOptions opt;
  RunEngine e(2);
  startRun(e, words.lists, opt, kReady, 0);
  // Four laps are 140 keystrokes. After them the hidden block covers cells 42 to 135 and no longer
  // 147 to 240.
  playLaps(e, opt, {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000}, 4);
  EXPECT_TRUE(e.cells().mojiHidden[42] && e.cells().mojiHidden[135]);
  EXPECT_FALSE(e.cells().mojiHidden[147] || e.cells().mojiHidden[240]);
  // 20001 ms is just past the four 5000 ms laps, the first clock tick at which the engine asks for
  // the strip to move.
  EXPECT_TRUE(e.clockTick(kGo + 20001).moveStrip);
}

TEST(EngineRun, Lamps) {
  struct Case {
    ClockMs elapsedMs;  // at keystroke 70 with a target of 10 s a lap (pace 20 s)
    // From the cases: on pace lights one blue lamp. Being 2 s ahead at 0.5 s a lamp lights five.
    // Being 12.5 s behind at 1 s a lamp lights thirteen, ten yellow then red. Being 25 s behind
    // fills all twenty.
    std::string want;   // lamps 0..19: B blue, Y yellow, R red, . unlit
  } cases[] = {
      {21200, "YY.................."},
      {20000, "B..................."},
      {20999, "Y..................."},
      {18000, "BBBBB..............."},  // 2 s ahead, 0.5 s a lamp
      {32500, "YYYYYYYYYYRRR......."},
      {45000, "YYYYYYYYYYRRRRRRRRRR"},
  };
  auto words = kanList();
  RunOptions opt;
  opt.sngMokuhyou = 10;
  opt.sngIndiUe = 0.5f;
  opt.sngIndiShita = 1.0f;
  for (const auto& c : cases) {
    RunEngine e(2);
    startRun(e, words.lists, opt, kReady, 0);
    ASSERT_TRUE(e.lampsRunning());
    // 70 keystrokes are two laps of 35, so the pace for a 10 s lap target is 20 s; clockTick then
    // sets the elapsed time the lamps compare against it.
    typeTo(e, 70, opt, kGo);
    e.clockTick(kGo + c.elapsedMs);
    e.lampTick(opt);
    std::string got;
    for (Ink ink : e.cells().lamps)
      got += ink == Ink::Blue ? 'B' : ink == Ink::Yellow ? 'Y' : ink == Ink::Red ? 'R' : '.';
    EXPECT_EQ(got, c.want) << c.elapsedMs;
  }
  // A target taken from a damaged best time, far off or not a number, lights
  // every lamp.
  for (float target : {std::numeric_limits<float>::quiet_NaN(), 1e30f, std::numeric_limits<float>::infinity()}) {
    opt.sngMokuhyou = target;
    RunEngine e(2);
    startRun(e, words.lists, opt, kReady, 0);
    typeTo(e, 70, opt, kGo);
    e.clockTick(kGo + 20000);
    e.lampTick(opt);
    EXPECT_TRUE(std::all_of(e.cells().lamps.begin(), e.cells().lamps.end(), [](Ink i) { return i == Ink::Blue; }))
        << target;
  }
  RunEngine noTarget(2);
  // A target of zero keeps the lamps off, and lampTick reports nothing to redraw.
  opt.sngMokuhyou = 0;
  startRun(noTarget, words.lists, opt, kReady, 0);
  EXPECT_FALSE(noTarget.lampsRunning());
  EXPECT_FALSE(noTarget.lampTick(opt));
}

TEST(EngineRun, ResetClearsTheRunButKeepsTheRecordForTheChain) {
  auto words = kanList();
  RunOptions opt;
  RunEngine e(2);
  startRun(e, words.lists, opt, kReady, 0);
  playLaps(e, opt, {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000});
  // GO was at time of day 0 and the eight laps total 40 s, so a wall time of 40.0 passes the check
  // and the run is recorded.
  e.finishRun(WallTime{40.0, Date{2026, 1, 2}}, opt);
  e.resetToReady();
  const auto& st = e.state();
  EXPECT_EQ(e.phase(), RunPhase::Ready);
  EXPECT_FLOAT_EQ(st.Konkai.Total, 40.0f);
  EXPECT_EQ(st.Konkai.Tasseibi, "26.01.02");
  // Reset clears the laps and the layout but keeps the total and date, and leaves YomiPos at the
  // end position 280.
  EXPECT_EQ(st.Konkai.Lap[0], 0.0f);
  EXPECT_EQ(st.YomiPos, 280);
  EXPECT_EQ(st.TextPos, 0);
  EXPECT_EQ(st.RomajiSu280, 0);
  EXPECT_TRUE(st.strMoji[0].empty() && st.KeyCodeTbl[0] == 0);
  EXPECT_EQ(e.cells().kanaInk[0], Ink::WindowBackground);
  EXPECT_FALSE(e.cells().mojiHidden[147]);
}

TEST(EngineLayout, RomajiEquivalentCounts) {
  struct Case {
    const char* yomi;
    int count;
  } cases[] = {
      {"きんえん", 6},  {"し゛ゃ", 2},  {"しゃ", 3},     {"シェ", 4},   {"シ゛ェ", 3},  {"フェ", 3},
      {"んな", 4},      {"ンヤ", 4},    {"んア", 3},     {"ツァ", 3},   {"ファ", 2},    {"フィ", 2},
      {"ティ", 3},      {"ウォ", 3},    {"うォ", 3},     {"シ゛ャ", 2}, {"し゛ョ", 2},  {"は゜", 2},
      {"か゜", 2},      {"ぁー", 1},    {"っ", 1},       {"ゥ", 1},     {"を", 2},      {"ヲ", 2},
  };
  for (const auto& c : cases) {
    const auto chars = utf8Chars(c.yomi);
    int sum = 0;
    for (size_t i = 0; i < chars.size(); ++i)
      sum += romajiCount(chars[i], i >= 1 ? chars[i - 1] : "", i >= 2 ? chars[i - 2] : "");
    EXPECT_EQ(sum, c.count) << c.yomi;
  }
  EXPECT_EQ(romajiCount("_", "ん", ""), 1);
  EXPECT_EQ(romajiCount("あ", "", ""), 1) << "position 0 has no previous character";
}

TEST(EngineLayout, AcceptedLayoutsKeepTheirInvariants) {
  TestLists words({{"東京", "とうきょう", "０１０１１"},
                   {"ガス", "か゛す", "０１１"},
                   {"を", "を", "１"},
                   {"シェフ", "シェフ", "０１１"},
                   {"六", "ろく", "０１"}},
                  1, 0);
  RunOptions opt;
  opt.KategoriNo = 1;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    RunEngine e(seed);
    ASSERT_TRUE(e.ready(words.lists, opt, 0).accepted) << seed;
    const auto& st = e.state();
    // A layout may not end on a separator, and text cell 264 is never used.
    EXPECT_NE(st.strMoji[279], "_");
    EXPECT_TRUE(st.TextMoji[264].empty());
    // Counts the separators passed so far: every non-separator position must carry the index of
    // its word, and each separator carries 400 with a key code of 0.
    int word = 0;
    for (size_t p = 0; p < 280; ++p) {
      const bool sep = st.strMoji[p] == "_";
      EXPECT_EQ(st.KeyCodeTbl[p] == 0, sep) << seed << " " << p;
      if (sep) {
        EXPECT_EQ(st.GoNoTbl[p], 400);
        ++word;
      } else {
        EXPECT_EQ(st.GoNoTbl[p], word);
      }
    }
  }
  // Hiragana option: keystroke cells in hiragana, text and keys unchanged.
  RunEngine kata(9), hira(9);
  ASSERT_TRUE(kata.ready(words.lists, opt, 0).accepted);
  opt.blnHiragana = true;
  ASSERT_TRUE(hira.ready(words.lists, opt, 0).accepted);
  bool sawFolded = false;
  for (size_t p = 0; p < 280; ++p) {
    EXPECT_EQ(kata.state().KeyCodeTbl[p], hira.state().KeyCodeTbl[p]);
    if (kata.state().strMoji[p] == "シ") {
      EXPECT_EQ(hira.state().strMoji[p], "し");
      sawFolded = true;
    }
  }
  EXPECT_TRUE(sawFolded);
  // Folding changes only the keystroke cells; the text and the romaji count stay the same.
  EXPECT_EQ(kata.state().TextMoji, hira.state().TextMoji);
  EXPECT_EQ(kata.state().RomajiSu280, hira.state().RomajiSu280);
}

TEST(EngineLayout, PlaceNamesAndRepeatedIndexes) {
  // Category 1 list up to index 2810: indexes above 2805 are place names.
  std::vector<WordEntry> entries(2811, WordEntry{"漢", "かん", "０１"});
  TestLists words(entries, 1, 0);
  RunOptions opt;
  opt.KategoriNo = 1;
  RunEngine e(11);
  ASSERT_TRUE(e.ready(words.lists, opt, 0).accepted);
  const auto& st = e.state();
  // Each word fills two text cells here, so word s's character cell is 2s; its flag follows the
  // drawn index.
  for (size_t s = 0; s < 94; ++s) EXPECT_EQ(st.ChimeiFlag[2 * s], st.GokuIdx[s] > 2805) << s;
  struct Case {
    int kat;
    int32_t index;
    bool chimei;
  } cases[] = {{1, 2805, false}, {1, 2806, true}, {2, 2520, false}, {2, 2521, true}, {0, 3000, false}, {3, 3000, false}};
  for (const auto& c : cases) EXPECT_EQ(isChimei(c.kat, c.index), c.chimei) << c.kat << " " << c.index;

  // Two words: the remembered index is redrawn once, so the same word follows
  // itself 3/8 of the time instead of half.
  TestLists two({{"漢", "かん", "０１"}, {"字", "し゛", "０１"}});
  opt.KategoriNo = 0;
  int same = 0, pairs = 0;
  // 40 seeds × 93 neighbour pairs; the accepted band of 33% to 42% brackets the expected 3/8 =
  // 37.5%.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    RunEngine r(seed);
    ASSERT_TRUE(r.ready(two.lists, opt, 0).accepted);
    for (size_t s = 1; s < 94; ++s, ++pairs) same += r.state().GokuIdx[s] == r.state().GokuIdx[s - 1];
  }
  EXPECT_GT(same, pairs * 33 / 100);
  EXPECT_LT(same, pairs * 42 / 100);
}

TEST(EngineLayout, UnusableListsReturnToReadyWithAMessage) {
  struct Case {
    const char* what;
    WordEntry entry;
  } cases[] = {
      {"text too long", {"ああああ", "あい", "０１"}},   // 5 text cells per 3 positions
      {"ends on a separator", {"亜", "あいうえ", "０００１"}},  // 280 = 5 x 56
  };
  RunOptions opt;
  for (const auto& c : cases) {
    TestLists words({c.entry});
    RunEngine e(1);
    auto r = e.ready(words.lists, opt, 0);
    EXPECT_FALSE(r.accepted) << c.what;
    // Each case expects 1001 layout attempts before the engine gives up, reports a message and
    // stays at READY.
    EXPECT_EQ(r.attempts, 1001) << c.what;
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(e.phase(), RunPhase::Ready) << c.what;
  }
  // An empty list is also refused.
  TestLists empty({});
  RunEngine e(1);
  EXPECT_FALSE(e.ready(empty.lists, opt, 0).accepted);
  // A list whose data is missing: every lookup fails and the words come out
  // empty, so the 280 positions are never filled; no half-empty run starts.
  TestLists missing({{"漢", "かん", "０１"}, {"字", "し゛", "０１"}});
  missing.part.entries = nullptr;
  RunEngine m(1);
  EXPECT_FALSE(m.ready(missing.lists, opt, 0).accepted);
  EXPECT_EQ(m.phase(), RunPhase::Ready);
}
