#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/Level.h"
#include "results/DetailAnalysis.h"
#include "results/DetailGraph.h"
#include "results/DetailKeys.h"
#include "results/DetailRun.h"

using namespace yomi;

namespace {

const std::vector<std::string> kWords{"あいうえ", "かきくけ", "さしすせ"};

DetailAnalysis analyse(const DtldRec& run) {
  auto file = std::make_unique<DtldTable>();
  (*file)[0] = run;
  return analyseDetail(*file, 4, 0, DetailInput{}, nullptr);
}

// 200 ms a key; keys 200..213 at 100 ms (the top window); a miss at 50.
DtldRec varied() {
  DtldRec run = makeRun(kWords, 200);
  for (int i = 200; i < 214; ++i) run.KeyTime[static_cast<size_t>(i)] = 100;
  run.MissTime[50] = 90;
  finishRun(run);
  return run;
}

double keyX(double r, int k) { return std::round(15 * r * (18 + 2 * (k / 35) + 10.0 * k / 7)); }

}  // namespace

TEST(DetailGraph, ConstantStretchDrawsOnlyGapClosingDots) {
  const DetailAnalysis a = analyse(varied());
  const GraphScale s = graphScale(a, 1, 1290, 4);
  const GraphDots dots = speedGraphDots(a, s);
  // Keys 30..180: every 14-key window takes 2800 ms, the worst speed.
  int red = 0;
  for (const GraphDot& d : dots) {
    if (d.colour != GraphRed || d.x < keyX(1, 30) || d.x > keyX(1, 180)) continue;
    ++red;
    EXPECT_DOUBLE_EQ(d.y, 1500);  // no vertical run, only dots at the key's own y
  }
  EXPECT_GT(red, 0);
  // The curves' last key: two dots each at sizes 1..4, one at size 5.
  const auto lastX = [](const GraphDots& ds) { return std::max_element(ds.begin(), ds.end(), [](auto& l, auto& r) { return l.x < r.x; })->x; };
  const double x4 = lastX(dots);
  EXPECT_EQ(std::count_if(dots.begin(), dots.end(), [&](const GraphDot& d) { return d.x >= x4 - 15; }), 4);
  const GraphDots five = speedGraphDots(a, graphScale(a, 0.929, 1200, 5));
  const double x5 = lastX(five);
  EXPECT_EQ(std::count_if(five.begin(), five.end(), [&](const GraphDot& d) { return d.x >= x5 - 14; }), 2);
}

TEST(DetailGraph, CurvesFarOffThePictureGiveOnlyTheDotsOnIt) {
  // A damaged record can give a speed range near 0: every step of the curves
  // then lies millions of pictures away, and only the dots on the picture
  // (1690 twips high at factor 1) are given.
  const DetailAnalysis a = analyse(varied());
  GraphScale s = graphScale(a, 1, 1290, 4);
  s.R = 1e-12;
  EXPECT_LT(speedGraphDots(a, s).size(), 10000u);
}

TEST(DetailGraph, FlatRunDrawsFlatWithFullBars) {
  const DetailAnalysis a = analyse(makeRun(kWords, 200));
  ASSERT_EQ(a.SpeedRange, 0);
  const GraphScale s = graphScale(a, 1.357, 1755, 1);
  for (const GraphDot& d : speedGraphDots(a, s)) EXPECT_DOUBLE_EQ(d.y, 150 * 1.357);
  const PanelState p = restingPanel(a, s);
  EXPECT_DOUBLE_EQ(p.avgBar, 5475 * 1.357);
  EXPECT_DOUBLE_EQ(p.markerX, 1755 + 5475 * 1.357);
  EXPECT_DOUBLE_EQ(barWidth(s, 123), 5475 * 1.357);
  for (const GraphDot& d : frameDots(s)) {
    if (d.colour == GraphAverage) {
      EXPECT_DOUBLE_EQ(d.y, 150 * 1.357);
    }
  }
}

TEST(DetailGraph, PanelAtRestAndFrame) {
  const DetailAnalysis a = analyse(varied());
  const GraphScale s = graphScale(a, 1, 1290, 4);
  const PanelState p = restingPanel(a, s);
  EXPECT_DOUBLE_EQ(s.line6 + p.avgBar, p.markerX);  // the average bar reaches the marker
  EXPECT_DOUBLE_EQ(p.instBar, 5475);
  EXPECT_DOUBLE_EQ(p.label32Left, p.markerX - 295);
  EXPECT_EQ(p.Label30, "0");
  EXPECT_EQ(p.Label24Avg.text, "-");
  EXPECT_FALSE(p.label31Visible);
  // 390 frame units; the gap units never drawn.
  const GraphDots f = frameDots(s);
  int bottom = 0;
  for (const GraphDot& d : f) {
    if (d.colour == GraphFrameBottom && static_cast<long>(d.x) % 15 == 0) ++bottom;
    const double u = (d.x - 270) / 15;
    EXPECT_FALSE(u > 49.6 && u < 51.1) << d.x;
  }
  EXPECT_EQ(bottom, 390);
  EXPECT_EQ(nextFrameUnit(49), 52);
  EXPECT_EQ(nextFrameUnit(413), 416);
}

TEST(DetailGraph, PaceLinesRunToTheGraphsRightEnd) {
  DtldRec run = varied();
  for (int i = 0; i < 14; ++i) run.KeyTime[static_cast<size_t>(i)] = 100;
  finishRun(run);
  const DetailAnalysis a = analyse(run);
  ASSERT_EQ(a.PaceKey1, 13);
  const GraphScale s = graphScale(a, 1, 1290, 4);
  const GraphDots line = paceLineDots(a, s, 1);
  ASSERT_EQ(line.size(), 760u);  // 380 steps, two dots each
  EXPECT_DOUBLE_EQ(line.front().x, 19 * 15 + 270);
  EXPECT_DOUBLE_EQ(line[line.size() - 2].x, 412 * 15 + 270);
  EXPECT_EQ(line.front().colour, 0xFF8080);
  const GraphDots second = paceLineDots(a, s, 2);
  ASSERT_FALSE(second.empty());
  EXPECT_LE(second[second.size() - 2].x, 413 * 15 + 270);
  EXPECT_EQ(second.front().colour, 0xFF00FF);
  EXPECT_TRUE(paceLineDots(a, s, 0).empty());
}

TEST(DetailGraph, KeyPopUps) {
  const DetailAnalysis a = analyse(varied());
  const GraphScale s = graphScale(a, 1, 1290, 4);
  const KeyPop first = keyPop(a, s, 13);
  EXPECT_DOUBLE_EQ(first.lineX, 540);
  EXPECT_EQ(first.Label36, "300.0 st");
  EXPECT_EQ(first.Label41.text, GetLevel(2800 * 0.02f).LevelStr);
  EXPECT_DOUBLE_EQ(first.popLeft, 3870);
  const KeyPop last = keyPop(a, s, 279);
  EXPECT_EQ(last.Label38, a.Label32 + " st");
  EXPECT_EQ(last.Label42, a.lblGrade);
  EXPECT_DOUBLE_EQ(last.popLeft, 480);
  EXPECT_EQ(keyPop(a, s, 50).lineColour, CursorMiss);
  EXPECT_EQ(keyPop(a, s, 51).lineColour, CursorPlain);
  const KeyPop top = windowPop(a, s, true);
  EXPECT_EQ(top.Label36, a.Label22Top + " st");
  EXPECT_EQ(top.Label41, a.topLevel);
}

TEST(DetailGraph, GraphUnitsToKeystrokes) {
  struct Case {
    double x;  // pixels in the graph at r = 1 (g = x + 26)
    int key;
  } cases[] = {{36, GraphHide}, {37, 13}, {67, 34}, {68, GraphKeep}, {69, GraphKeep}, {70, 35},
               {431, 279},      {432, GraphHide}, {380, GraphKeep}};
  for (const Case& c : cases) EXPECT_EQ(graphKey(c.x, 1), c.key) << c.x;
}

TEST(DetailGraph, Highlights) {
  const DetailAnalysis a = analyse(varied());
  CellBacks backs = goodBadBacks(a);
  for (size_t i = 0; i < backs.size(); ++i) EXPECT_EQ(backs[i], a.cells[i].back) << i;
  highlightSlowKana(backs, a, 0);
  highlightSlowKana(backs, a, 1);
  EXPECT_EQ(backs[static_cast<size_t>(a.SlowPos[0])], HoverIro);
  EXPECT_EQ(backs[static_cast<size_t>(a.SlowPos[1])], HoverIro);  // both stay until a repaint
  highlightWord(backs, a, true, 0);
  for (size_t i = 0; i < backs.size(); ++i) {
    if (a.GoNo[i] == a.GoodIdx[0]) {
      EXPECT_EQ(backs[i], HoverIro);
    }
  }
  highlightWindow(backs, a, true);
  for (int i = a.TopStart; i < a.TopStart + 14; ++i) EXPECT_EQ(backs[static_cast<size_t>(i)], White);
}

TEST(DetailReplay, ReadyBlinksThenKeysAppearInRealTime) {
  const DtldRec run = varied();
  const DetailAnalysis a = analyse(run);
  const GraphScale s = graphScale(a, 1, 1290, 4);
  DetailReplay r(a, s);
  r.start(1000);
  // 250 ms in: one keystroke (200 ms) due, "Ready" on in the first half second.
  DetailReplay::Tick t = r.tick(1250);
  EXPECT_EQ(t.cells.size(), 1u);
  EXPECT_EQ(r.panel().Label33, "Ready");
  EXPECT_EQ(r.panel().Label30, "1");
  t = r.tick(1700);  // second half of the first second: off
  EXPECT_EQ(r.panel().Label33, "");
  EXPECT_EQ(r.panel().Label34Avg, "0");  // bars at rest until key 13
  EXPECT_TRUE(t.dots.empty());
  // A late tick shows everything due at once, with the lap.
  t = r.tick(1000 + 7600);
  EXPECT_EQ(r.next(), 37);  // key 37 is due at 7600 ms: strictly later
  EXPECT_EQ(t.laps, std::vector<int>{0});
  EXPECT_FALSE(t.dots.empty());
  EXPECT_EQ(r.panel().Label34Avg, "300.0");
  EXPECT_EQ(r.panel().Label37, "300.0");
  for (const auto& [cell, colour] : t.cells) EXPECT_EQ(colour, cell == 50 ? MissIro : White) << cell;
  // The end: the final average, the marker, the total time.
  t = r.tick(1000 + 120000);
  EXPECT_TRUE(t.ended);
  EXPECT_FALSE(r.running());
  EXPECT_EQ(r.panel().Label30, "280");
  EXPECT_EQ(r.panel().Label34Avg, a.Label32);
  EXPECT_DOUBLE_EQ(s.line6 + r.panel().avgBar, r.panel().markerX);
  EXPECT_EQ(t.lblTime, a.lblTime);
}

TEST(DetailKeys, TableOfKeys) {
  struct Case {
    int vk;
    DetailKeyState in;
    DetailAction action;
    int panel, unit, percent;
  } cases[] = {
      {0x70, {0, 1, 0, false}, DetailAction::Panel, 1, 1, 0},
      {0x70, {1, 1, 0, false}, DetailAction::Panel, 2, 1, 0},
      {0x70, {2, 1, 0, false}, DetailAction::Panel, 0, 1, 0},
      {0x70, {7, 1, 0, true}, DetailAction::Panel, 0, 1, 0},
      {0x72, {0, 1, 0, false}, DetailAction::SpeedUnit, 0, 0, 0},
      {0x72, {0, 0, 0, true}, DetailAction::SpeedUnit, 0, 1, 0},
      {0x72, {0, 2, 0, false}, DetailAction::SpeedUnit, 0, 2, 0},  // hand-edited: left alone
      {0x73, {0, 1, 0, false}, DetailAction::Percent, 0, 1, 1},
      {0x73, {0, 1, 1, true}, DetailAction::Percent, 0, 1, 0},
      {'R', {0, 1, 0, true}, DetailAction::Replay, 0, 1, 0},
      {0x76, {0, 1, 0, false}, DetailAction::Prediction, 0, 1, 0},
      {0x76, {0, 1, 0, true}, DetailAction::None, 0, 1, 0},  // no F7 during a replay
      {0x74, {0, 1, 0, false}, DetailAction::HistoryRank, 0, 1, 0},
      {0x75, {0, 1, 0, true}, DetailAction::None, 0, 1, 0},
      {'A', {0, 1, 0, false}, DetailAction::None, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const DetailKeyResult r = detailKey(c.vk, c.in);
    EXPECT_EQ(r.action, c.action) << c.vk;
    EXPECT_EQ(r.state.ShousaiPanel, c.panel) << c.vk;
    EXPECT_EQ(r.state.SpeedTani, c.unit) << c.vk;
    EXPECT_EQ(r.state.PercentHyouji, c.percent) << c.vk;
  }
  EXPECT_EQ(nextPrediction(0), 1);
  EXPECT_EQ(nextPrediction(1), 2);
  EXPECT_EQ(nextPrediction(2), 0);
}
