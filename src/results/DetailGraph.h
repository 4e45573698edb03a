#pragma once
// The detail window's living half, over the analysis of a run: the speed
// panel at rest, the speed graph and the pace lines as lists of dots, the
// hover read-outs of a keystroke, the mapping of graph units to keystrokes,
// and the real-time replay as a state machine driven by clock readings.
//
// Coordinates are twips inside the graph (or the panel frame for the panel's
// controls); r is the window's size factor. Speeds are keystrokes per minute.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "results/DetailAnalysis.h"

namespace yomi {

inline constexpr int32_t GraphRed = 0x0000FF;       // the instantaneous curve
inline constexpr int32_t GraphFrameTop = 0x808080;  // the dotted frame's top line
inline constexpr int32_t GraphFrameBottom = 0x000000;
inline constexpr int32_t GraphAverage = 0xC0C0C0;   // the run's average speed
inline constexpr int32_t CursorMiss = 0xC0C0FF;     // the cursor line on a missed keystroke
inline constexpr int32_t CursorPlain = 0xFFC0C0;
inline constexpr int32_t White = 0xFFFFFF;

struct GraphDot {
  double x = 0, y = 0;  // twips inside the graph
  int32_t colour = 0;
  friend bool operator==(const GraphDot&, const GraphDot&) = default;
};
using GraphDots = std::vector<GraphDot>;

// The scale of one opening: the run's speeds and the size factor.
struct GraphScale {
  double r = 1;      // SizeRatio
  double W = 0;      // worst 14-keystroke speed
  double R = 0;      // top - worst; 0 for a flat run
  double A = 0;      // the run's average speed
  double line6 = 0;  // x of the bars' base line in the panel frame
  int gamenSize = 4;
};
GraphScale graphScale(const DetailAnalysis& a, double r, double line6X, int gamenSize);

// Speeds at keystroke k (13..279) from the cumulative times.
double instantSpeed(const DetailAnalysis& a, int k);
double averageSpeed(const DetailAnalysis& a, int k);

// Graph y of a speed (a flat run sits on the top-speed line), and bar width.
double speedY(const GraphScale& s, double speed);
double barWidth(const GraphScale& s, double speed);

// The frame units of the dotted frame and the pace lines, gap units skipped:
// the unit after u.
int nextFrameUnit(int u);

// The panel at rest (also the state a replay starts from).
struct PanelState {
  double avgBar = 0, instBar = 0;  // bar widths, twips
  double markerX = 0;              // the final-average marker in the frame
  double label28_3Left = 0, label32Left = 0, label29_2Left = 0, label25_2Top = 0;
  std::string Label30 = "0";
  LevelText Label24Avg{"-", ""}, Label24Inst{"-", ""};
  std::string Label34Avg = "0", Label34Inst = "0";
  std::string Label37;
  std::string Label33;           // "Ready" while it blinks on
  double label35Left = 0;        // 7800 r: off the graph
  bool label31Visible = false;
  double label31Left = 0;
  LevelText Label31;
};
PanelState restingPanel(const DetailAnalysis& a, const GraphScale& s);

// The graph's dotted frame and the average line (a reset graph).
GraphDots frameDots(const GraphScale& s);
// Both curves over the whole run.
GraphDots speedGraphDots(const DetailAnalysis& a, const GraphScale& s);
// The pace line of a prediction (1 first half, 2 second half; 0 none).
GraphDots paceLineDots(const DetailAnalysis& a, const GraphScale& s, int prediction);

// The pop-up of keystroke i (13..279).
struct KeyPop {
  std::string Label36, Label38;   // " st" speeds
  LevelText Label41, Label42;     // their levels
  int32_t lineColour = CursorPlain;
  double lineX = 0;               // twips in the graph
  double popLeft = 0;             // Picture3's Left
};
KeyPop keyPop(const DetailAnalysis& a, const GraphScale& s, int i);
// The pop-up over the top or worst window: the instantaneous line shows it.
KeyPop windowPop(const DetailAnalysis& a, const GraphScale& s, bool top);

// Mouse x inside the graph (pixels) to a keystroke: 13..279, or one of:
inline constexpr int GraphHide = -1;  // hide the pop-up and the cursor line
inline constexpr int GraphKeep = -2;  // a lap gap: leave them as they are
int graphKey(double xPixels, double r);

// Background colours of the grid after a repaint from the good and bad words.
std::vector<int32_t> goodBadBacks(const DetailAnalysis& a);

// The real-time replay.
class DetailReplay {
 public:
  struct Tick {
    GraphDots dots;                           // new graph dots
    std::vector<std::pair<int, int32_t>> cells;  // cells shown: back colour white or red
    std::vector<int> laps;                    // laps whose time now shows
    std::string lblTime;                      // the clock
    bool ended = false;                       // the run is over: restore colours, add the pace line
  };

  DetailReplay(const DetailAnalysis& a, const GraphScale& s);
  void start(int64_t now);
  // The clock tick (lblTime) and the replay tick together: everything due.
  Tick tick(int64_t now);
  void cancel() { m_running = false; }
  bool running() const { return m_running; }
  const PanelState& panel() const { return m_panel; }
  int next() const { return m_next; }

 private:
  void segment(int i, GraphDots& out) const;
  const DetailAnalysis& m_a;
  GraphScale m_s;
  PanelState m_panel;
  bool m_running = false;
  int64_t m_start = 0;
  int m_next = 0;
  int m_plotX = 17;
};

}  // namespace yomi

namespace yomi {

// Highlights over the grid's background colours (one per cell).
using CellBacks = std::vector<int32_t>;
// Cells of a good (or bad) word k light yellow; the list's other words get
// their list colour again; nothing else changes.
void highlightWord(CellBacks& backs, const DetailAnalysis& a, bool good, int k);
// The cell of slow kana k light yellow.
void highlightSlowKana(CellBacks& backs, const DetailAnalysis& a, int k);
// The 14 cells of the fastest (or slowest) window white.
void highlightWindow(CellBacks& backs, const DetailAnalysis& a, bool top);
// Good words GoodIro, bad words BadIro; other cells as they are.
void paintWordLists(CellBacks& backs, const DetailAnalysis& a);

}  // namespace yomi
