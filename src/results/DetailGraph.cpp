/*
 * Turns a DetailAnalysis's cumulative keystroke times into the detail window's graph and speed
 * panel. Speeds come from each 14-keystroke window and from the running total, and graphScale's
 * GraphScale maps them to y positions and bar widths. speedGraphDots draws the whole run at once.
 * DetailReplay draws the same per-key segments one keystroke at a time as tick is fed clock
 * readings, advancing m_plotX across the lap gaps, so start must come before any tick. keyPop,
 * windowPop and graphKey serve mouse hover, and the highlight functions rewrite a caller's
 * per-cell background colours from the good, bad and slow lists.
 */
#include "results/DetailGraph.h"

#include <algorithm>
#include <cmath>

#include "common/Format.h"
#include "common/Level.h"

namespace yomi {

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

int32_t cum(const DetailAnalysis& a, int k) { return a.CumTime[at(k)]; }

// Milliseconds of the 14 keystrokes ending at k (the first 14 at 13).
double windowMs(const DetailAnalysis& a, int k) {
  // Key 13's window is the first 14 keystrokes, cum(13) itself. Later keys subtract cum(k - 14):
  // cum(27) = 5000 and cum(13) = 2000 give 3000 ms, which instantSpeed turns into 840000 / 3000 =
  // 280 keystrokes per minute.
  const double ms = k == 13 ? cum(a, 13) : static_cast<double>(cum(a, k)) - cum(a, k - 14);
  // The 1 ms floor keeps a zero or negative difference from a damaged record out of the divisions
  // in the speed functions.
  return std::max(1.0, ms);
}
// Same 1 ms floor for the running total that averageSpeed and the level texts divide by.
double cumMs(const DetailAnalysis& a, int k) { return std::max(1.0, static_cast<double>(cum(a, k))); }

LevelText level(double seconds) {
  const LevelResult l = GetLevel(static_cast<float>(seconds));
  return {l.LevelStr, l.LevelFont};
}

// Graph position of key k in units, and the key's x in twips.
double unitOf(int plotX, int k) { return plotX + 10.0 * k / 7; }

// A vertical run of dots from y0 towards y1 at x, every 30 / r twips. Only
// the dots that can land on the picture (1690 r twips high; a dot above -7.5
// rounds to a pixel above it) are given: a damaged record can put a curve
// millions of pictures away, and its run would never end.
void verticalRun(const GraphScale& s, double x, double y0, double y1, bool equal, int32_t colour, GraphDots& out) {
  // Equal window times, or a y that is not a finite number, draw no run.
  if (equal || !std::isfinite(y0)) return;
  // With r = 1, y0 = 100 and y1 = 190, the step is 30: dots go at 100, 130 and 160. 190 is left
  // out because 3 * 30 is not below the distance 90; the next key's run starts there.
  const double d = std::fabs(y1 - y0), step = 30 / s.r, sign = y1 > y0 ? 1 : -1;
  // Only dots between -15 and 3000 r twips are emitted, so the loop count stays bounded whatever
  // y0 is.
  const double top = -15, bottom = 3000 * s.r;
  // Dot n lies at y0 + sign * n * step; the first and last n inside top..bottom.
  const double first = std::max(0.0, std::ceil((sign > 0 ? top - y0 : y0 - bottom) / step));
  const double last = std::floor((sign > 0 ? bottom - y0 : y0 - top) / step);
  for (double n = first; n <= last && n * step < d; ++n) out.push_back({x, y0 + sign * n * step, colour});
}

// Both curves' runs from key k to k + 1 at x (instantaneous at xi, average at xa).
void runs(const DetailAnalysis& a, const GraphScale& s, int k, double xi, double xa, int32_t avgColour,
          GraphDots& out) {
  // Comparing the window times, not the derived speeds, decides whether the instantaneous curve
  // moves at all between k and k + 1.
  const bool instEqual = windowMs(a, k) == windowMs(a, k + 1);
  verticalRun(s, xi, speedY(s, instantSpeed(a, k)), speedY(s, instantSpeed(a, k + 1)), instEqual, GraphRed, out);
  // The average curve is flat exactly when keystrokes per millisecond are equal at k and k + 1.
  const bool avgEqual = (k + 1) / cumMs(a, k) == (k + 2) / cumMs(a, k + 1);
  verticalRun(s, xa, speedY(s, averageSpeed(a, k)), speedY(s, averageSpeed(a, k + 1)), avgEqual, avgColour, out);
}

// A key whose pixel column lies two past the previous key's gets a dot one
// pixel to its left, at its own y, closing the gap.
void gapDots(const DetailAnalysis& a, const GraphScale& s, int plotX, int k, double x, int32_t avgColour,
             GraphDots& out) {
  const double p = unitOf(plotX, k);
  // Pixel columns are r * unit. At r = 1 and plotX 18, key 16 sits at unit 40.857 (column 41) and
  // key 15 at 39.43 (column 39): the difference of 2 adds the two dots at x - 15.
  if (CLng(s.r * p) - CLng(s.r * (p - 10.0 / 7)) > 1) {
    out.push_back({x - 15, speedY(s, instantSpeed(a, k)), GraphRed});
    out.push_back({x - 15, speedY(s, averageSpeed(a, k)), avgColour});
  }
}

// A dot, and the same 7 twips to its left when the x lies in the second half
// of a pixel (so the dotted lines show at every factor).
void doubledDot(double x, double y, int32_t colour, GraphDots& out) {
  out.push_back({x, y, colour});
  // x in the second half of a 15-twip pixel gets the extra dot at x - 7.
  if (CLng(x) % 15 > 7) out.push_back({x - 7, y, colour});
}

}  // namespace

GraphScale graphScale(const DetailAnalysis& a, double r, double line6X, int gamenSize) {
  GraphScale s;
  s.r = r;
  s.W = a.WorstSpeed;
  s.R = a.SpeedRange;
  // A range that is not positive or not finite becomes 0, the flat case that speedY and barWidth
  // handle apart.
  if (!(s.R > 0) || !std::isfinite(s.R)) s.R = 0;
  // 280 keys * 60 = 16800, so A is keystrokes per minute: a 60 s run gives 280. A zero time leaves
  // A at 0.
  s.A = a.TotalTime > 0 ? 16800 / static_cast<double>(a.TotalTime) : 0;
  s.line6 = line6X;
  s.gamenSize = gamenSize;
  return s;
}

double instantSpeed(const DetailAnalysis& a, int k) { return 840000 / windowMs(a, k); }
double averageSpeed(const DetailAnalysis& a, int k) { return 60000.0 * (k + 1) / cumMs(a, k); }

double speedY(const GraphScale& s, double speed) {
  if (s.R == 0) return 150 * s.r;  // a flat run: everything on the top-speed line
  // W maps to 1500 r and W + R to 150 r. With r = 1, W = 200 and R = 100, a speed of 250 lands at
  // 1500 - 50 * 1350 / 100 = 825.
  return 1500 * s.r - (speed - s.W) * 1350 * s.r / s.R;
}

double barWidth(const GraphScale& s, double speed) {
  if (s.R == 0) return 5475 * s.r;
  // Zero width at the worst speed, 5475 r at the top speed.
  return (speed - s.W) * 5475 * s.r / s.R;
}

int nextFrameUnit(int u) {
  ++u;
  switch (u) {
    // Units come in bands of 50 keys and then a 2-unit gap: from 49 the next unit is 52, so 50 and
    // 51 are never returned.
    case 50: case 102: case 154: case 206: case 258: case 310: case 362: case 414: return u + 2;
    default: return u;
  }
}

PanelState restingPanel(const DetailAnalysis& a, const GraphScale& s) {
  PanelState p;
  const double r = s.r;
  // The marker and the average bar both stand at the run's final average speed A.
  p.markerX = s.line6 + barWidth(s, s.A);
  p.avgBar = p.markerX - s.line6;
  p.instBar = 5475 * r;
  p.label28_3Left = p.markerX - 420 * r;
  p.label32Left = p.markerX - 295 * r;
  p.label29_2Left = p.markerX - 90 * r;
  p.label25_2Top = s.R == 0 ? 60 * r : (1410 - (s.A - s.W) * 1350 / s.R) * r;
  p.Label37 = a.Label32;
  p.label35Left = 7800 * r;
  p.label31Left = s.line6;
  return p;
}

GraphDots frameDots(const GraphScale& s) {
  GraphDots out;
  const double r = s.r, yA = speedY(s, s.A);
  // Frame units run from 10 to 413, skipping the gap units. Each unit u is at 15 u r twips plus a
  // 270 r margin.
  for (int u = 10; u <= 413; u = nextFrameUnit(u)) {
    const double x = u * 15 * r + 270 * r;
    doubledDot(x, 150 * r, GraphFrameTop, out);
    doubledDot(x, 1500 * r, GraphFrameBottom, out);
    // The average line begins only after unit 17, the first 14-keystroke window.
    if (u > 17) doubledDot(x, yA, GraphAverage, out);
  }
  return out;
}

GraphDots speedGraphDots(const DetailAnalysis& a, const GraphScale& s) {
  GraphDots out;
  const double r = s.r;
  const int32_t avg = a.kategoriIro;
  // Key 13's runs both start at the fixed x of 540 r.
  runs(a, s, 13, 540 * r, 540 * r, avg, out);
  for (int k = 14; k <= 278; ++k) {
    // Each finished lap of 35 keys shifts the plot by 2 units: keys 35..69 use plotX 20.
    const int plotX = 18 + 2 * (k / 35);
    const double x = roundHalfAway(15 * r * unitOf(plotX, k));
    gapDots(a, s, plotX, k, x, avg, out);
    runs(a, s, k, x, x, avg, out);
  }
  // Key 279 has no successor, so it gets only dots, at plotX 32 (18 + 2 * 7).
  const double x = roundHalfAway(15 * r * unitOf(32, 279));
  const double yi = speedY(s, instantSpeed(a, 279)), ya = speedY(s, averageSpeed(a, 279));
  out.push_back({x, yi, GraphRed});
  out.push_back({x, ya, avg});
  if (s.gamenSize != 5) {
    out.push_back({x - 15, yi, GraphRed});
    out.push_back({x - 15, ya, avg});
  }
  return out;
}

GraphDots paceLineDots(const DetailAnalysis& a, const GraphScale& s, int prediction) {
  GraphDots out;
  if (prediction != 1 && prediction != 2) return out;
  const int key = prediction == 1 ? a.PaceKey1 : a.PaceKey2;
  // The default keys map to units 19 (13 * 400 / 280 = 18.57) and 200 (140 * 400 / 280). The
  // latter then gains 8 for the four lap gaps before it, giving 208.
  int u = CLng(key * 400.0 / 280);
  // The lap gaps before the start: 2 units after each of the first laps.
  if (prediction == 1) {
    if (u >= 50 && u <= 99) u += 2;
    else if (u >= 100 && u <= 149) u += 4;
    else if (u >= 150 && u <= 199) u += 6;
  } else {
    if (u >= 200 && u <= 249) u += 8;
    else if (u >= 250 && u <= 299) u += 10;
    else if (u >= 300 && u <= 349) u += 12;
    else if (u >= 350 && u <= 399) u += 14;
  }
  const int32_t colour = prediction == 1 ? 0xFF8080 : 0xFF00FF;
  const double y = speedY(s, averageSpeed(a, key));
  // The line runs at the pace key's average height to unit 413. The 380-step cap bounds the loop.
  for (int step = 0; step < 380 && u < 414; ++step) {
    const double x = u * 15 * s.r + 270 * s.r;
    out.push_back({x, y, colour});
    out.push_back({x - 7, y, colour});
    u = nextFrameUnit(u);
  }
  return out;
}

KeyPop keyPop(const DetailAnalysis& a, const GraphScale& s, int i) {
  KeyPop p;
  // Keys below 13 have no full window, and 279 is the last cell.
  i = std::clamp(i, 13, 279);
  const double w = windowMs(a, i);
  // A window of w ms for 14 keys means w * 280 / 14 / 1000 = w * 0.02 seconds for a whole run:
  // 3000 ms gives a 60 s level.
  p.Label41 = level(w * 0.02);
  p.Label36 = formatNumber(840000 / w, "#0.0") + " st";
  if (i == 279) {
    // The last key shows the analysis's own final grade and average text rather than recomputing
    // them.
    p.Label42 = a.lblGrade;
    p.Label38 = a.Label32 + " st";
  } else {
    p.Label42 = level(cumMs(a, i) * 0.28 / (i + 1));
    p.Label38 = formatNumber(averageSpeed(a, i), "#0.0") + " st";
  }
  p.lineColour = a.missed[at(i)] ? CursorMiss : CursorPlain;
  // Uses the same x as speedGraphDots: unitOf with plotX 18 + 2 * (i / 35), and the fixed 540 r
  // for key 13.
  p.lineX = i == 13 ? 540 * s.r : roundHalfAway((10.0 * i / 7 + 18 + 2 * (i / 35)) * 15 * s.r);
  // Past key 142 the pop-up moves to the left side.
  p.popLeft = i > 142 ? 480 * s.r : 3870 * s.r;
  return p;
}

KeyPop windowPop(const DetailAnalysis& a, const GraphScale& s, bool top) {
  // TopStart + 13 is the last key of the window, where the window's speed is plotted.
  KeyPop p = keyPop(a, s, (top ? a.TopStart : a.WorstStart) + 13);
  p.Label41 = top ? a.topLevel : a.worstLevel;
  p.Label36 = (top ? a.Label22Top : a.Label22Worst) + " st";
  return p;
}

int graphKey(double xPixels, double r) {
  // Pixels divided by r give units; the 26 offset lines them up with the key bands below.
  const int g = CLng(std::floor(xPixels) / r) + 26;
  // Outside units 63..457 the mouse is off the plotted keys.
  if (g <= 62 || g >= 458) return GraphHide;
  static constexpr int gaps[] = {94, 95, 146, 147, 198, 199, 250, 251, 302, 303, 354, 355, 406, 407};
  for (int gap : gaps)
    if (g == gap) return GraphKeep;
  // Each band starts 2 units later. For g = 100: band 1, b = 46, key 7 * 54 / 10 = 37.
  const int band = g <= 93 ? 0 : (g - 96) / 52 + 1;  // 96..145 is band 1, 148..197 band 2, ...
  const int b = 44 + 2 * band;
  return std::clamp(7 * (g - b) / 10, 13, 279);
}

std::vector<int32_t> goodBadBacks(const DetailAnalysis& a) {
  std::vector<int32_t> backs(DetailKeys, kButtonFace);
  for (int c = 0; c < DetailKeys; ++c) {
    const int w = a.GoNo[at(c)];
    for (int j = 0; j < DetailRows; ++j) {
      // The bad colour is written after the good one, so a word in both lists ends up BadIro.
      if (a.GoodIdx[at(j)] >= 0 && w == a.GoodIdx[at(j)]) backs[at(c)] = GoodIro;
      if (a.BadIdx[at(j)] >= 0 && w == a.BadIdx[at(j)]) backs[at(c)] = BadIro;
    }
  }
  return backs;
}

DetailReplay::DetailReplay(const DetailAnalysis& a, const GraphScale& s) : m_a(a), m_s(s) {
  m_panel = restingPanel(a, s);
}

// Restarting resets the panel and the per-key progress, so a replay can be run again from its
// first key.
void DetailReplay::start(int64_t now) {
  m_panel = restingPanel(m_a, m_s);
  m_running = true;
  m_start = now;
  m_next = 0;
  m_plotX = 17;
}

void DetailReplay::segment(int i, GraphDots& out) const {
  const double r = m_s.r;
  if (i == 13) {
    // Key 13's instantaneous run stays at 540 r, while its average run goes at plotX 17's unit.
    runs(m_a, m_s, 13, 540 * r, roundHalfAway(15 * r * unitOf(17, 13)), m_a.kategoriIro, out);
    return;
  }
  const double x = roundHalfAway(15 * r * unitOf(m_plotX, i));
  gapDots(m_a, m_s, m_plotX, i, x, m_a.kategoriIro, out);
  runs(m_a, m_s, i, x, x, m_a.kategoriIro, out);
}

DetailReplay::Tick DetailReplay::tick(int64_t now) {
  Tick t;
  if (!m_running) return t;
  const int64_t e = now - m_start;
  t.lblTime = formatNumber(static_cast<double>(e) / 1000, "#0.000");
  const double r = m_s.r;
  int i = m_next;
  // Walks from the first unhandled key through every key whose time has passed. The break leaves i
  // at the first key not yet due, and it is stored in m_next, so each key is handled once across
  // ticks.
  for (; i < DetailKeys; ++i) {
    m_panel.Label30 = std::to_string(i);
    if (cum(m_a, i) >= e) break;  // not yet due
    if (i <= 12) {
      // "Ready" blinks, on in the first half of each second.
      const double sec = static_cast<double>(e) / 1000;
      // The text is off when the fractional second exceeds 0.5.
      const bool off = sec - std::floor(sec) - 0.5 > 0;
      m_panel.Label33 = off ? "" : "Ready";
      m_panel.label35Left = off ? 7800 * r : 5925 * r;
    } else {
      const double avg = averageSpeed(m_a, i), inst = instantSpeed(m_a, i);
      m_panel.Label24Avg = level(cumMs(m_a, i) * 0.28 / (i + 1));
      m_panel.avgBar = barWidth(m_s, avg);
      m_panel.Label34Avg = formatNumber(avg, "#0.0");
      m_panel.Label37 = m_panel.Label34Avg;
      m_panel.Label24Inst = level(windowMs(m_a, i) * 0.02);
      m_panel.instBar = barWidth(m_s, inst);
      m_panel.Label34Inst = formatNumber(inst, "#0.0");
      m_panel.Label33.clear();
      m_panel.label35Left = 7800 * r;
      // A segment joins key i to i + 1, so key 279 draws none.
      if (i < 279) segment(i, t.dots);
      // The highest average reached: the mark only ever moves right.
      const double end = m_s.line6 + m_panel.avgBar;
      if (end > m_panel.label31Left) {
        m_panel.label31Left = end;
        m_panel.Label31 = m_panel.Label24Avg;
        m_panel.label31Visible = true;
      }
    }
    // Shown cells turn white, or the miss colour for a key that had a miss.
    t.cells.emplace_back(i, m_a.cells[at(i)].fore == MissIro ? MissIro : White);
    if (i % 35 == 34) t.laps.push_back(i / 35);
    // Key 13 and each lap end before key 245 advance the plot position used by later segments;
    // this mirrors the 2 units per lap that speedGraphDots derives from k / 35.
    if (i == 13 || i == 277) m_plotX += 1;
    if (i % 35 == 34 && i < 245) m_plotX += 2;
  }
  m_next = i;
  // Once the last keystroke's time has passed, the panel gets the run's final texts and the marker
  // width, and the replay stops.
  if (cum(m_a, DetailKeys - 1) < e) {
    m_running = false;
    m_panel.Label30 = "280";
    m_panel.Label34Avg = m_a.Label32;
    m_panel.Label37 = m_a.Label32;
    m_panel.Label24Avg = m_a.lblGrade;
    m_panel.avgBar = m_panel.markerX - m_s.line6;
    t.lblTime = m_a.lblTime;
    t.ended = true;
  }
  return t;
}

}  // namespace yomi

namespace yomi {

void highlightWord(CellBacks& backs, const DetailAnalysis& a, bool good, int k) {
  const auto& idx = good ? a.GoodIdx : a.BadIdx;
  // An out-of-range row or an empty row (-1) changes nothing.
  if (k < 0 || k >= DetailRows || idx[static_cast<size_t>(k)] < 0) return;
  const int x = idx[static_cast<size_t>(k)];
  for (size_t c = 0; c < DetailKeys; ++c) {
    const int w = a.GoNo[c];
    // The hovered word's cells win; the loop continues so they are not painted back with their
    // list colour.
    if (w == x) {
      backs[c] = HoverIro;
      continue;
    }
    for (int j : idx)
      if (j >= 0 && w == j) backs[c] = good ? GoodIro : BadIro;
  }
}

void highlightSlowKana(CellBacks& backs, const DetailAnalysis& a, int k) {
  if (k < 0 || k >= DetailRows) return;
  const int p = a.SlowPos[static_cast<size_t>(k)];
  // A negative or out-of-grid position is ignored.
  if (p >= 0 && p < DetailKeys) backs[static_cast<size_t>(p)] = HoverIro;
}

void highlightWindow(CellBacks& backs, const DetailAnalysis& a, bool top) {
  const int s = top ? a.TopStart : a.WorstStart;
  // Covers cells s to s + 13, clipped at the grid's end.
  for (int c = s; c <= s + 13 && c < DetailKeys; ++c) backs[static_cast<size_t>(c)] = White;
}

void paintWordLists(CellBacks& backs, const DetailAnalysis& a) {
  for (size_t c = 0; c < DetailKeys; ++c)
    for (int j = 0; j < DetailRows; ++j) {
      // As goodBadBacks, but over the caller's colours, so cells in no list keep what they had.
      if (a.GoodIdx[static_cast<size_t>(j)] >= 0 && a.GoNo[c] == a.GoodIdx[static_cast<size_t>(j)]) backs[c] = GoodIro;
      if (a.BadIdx[static_cast<size_t>(j)] >= 0 && a.GoNo[c] == a.BadIdx[static_cast<size_t>(j)]) backs[c] = BadIro;
    }
}

}  // namespace yomi
