#pragma once
// The run engine: READY's layout, the countdown, the running clock, the target
// lamps, keystroke judging, lap closing and the end of a run, as core steps
// over `RunState`. The main window owns one `RunEngine`, calls its steps from
// its button, timers and key handler with the clock reading of the event, and
// paints what the engine reports: the display model `RunCells` plus, per key
// event, a list of `Effect`s saying what changed.
//
// Who calls what, when:
//   READY click        -> ready()           (phase Ready -> Countdown)
//   Timer2 (50 ms)     -> countdownTick()   (-> Running at GO)
//   Timer1 (50 ms)     -> clockTick()       (may abort after 400 s)
//   Timer3 (55 ms)     -> lampTick()        (only while lampsRunning())
//   key event          -> judgeKey()        (Effect::RunFinished -> finishRun())
//   after lap 8        -> finishRun()       (result, then the record chain)
//   any return to READY-> resetToReady()    (the run state part of it)
//
// Times: clock readings are milliseconds of the 64-bit monotonic clock
// (monotonicMillis()); seconds are float; times of day are seconds since
// midnight.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/DtldRec.h"
#include "common/History.h"
#include "common/Level.h"
#include "common/PastDay.h"
#include "common/RunState.h"
#include "common/TimeFile.h"
#include "main/RecordUpdates.h"
#include "main/Targets.h"
#include "words/WordList.h"

namespace yomi {

// The options a run reads, filled by the main window from the settings.
struct RunOptions {
  int KategoriNo = 0;          // word category 0..3
  bool blnHiragana = false;    // show the readings of katakana words in hiragana
  int intCountDown = 4;        // countdown seconds + 1 (4 = 3 s, 1 = at once)
  bool BackSpaceMode = false;  // a miss must be cleared with BackSpace
  int MissJougen = 99;         // miss limit 0..99: the run ends at miss MissJougen + 1
  bool blnOtoNashi = false;    // no beep on a miss
  bool blnKeyGuid = false;     // the key guide window is open
  bool blnMissGuide = false;   // the guide shows only missed keys
  bool blnBigNashi = false;    // the flowing strip is switched off
  bool CompactMode = false;
  float sngMokuhyou = 0;       // target seconds per lap, 0 = none
  float sngIndiUe = 0.5f;      // seconds per lamp ahead of the target
  float sngIndiShita = 1.0f;   // seconds per lamp behind it
};

// Colours of the run display, by meaning; the window maps them to its palette.
enum class Ink : uint8_t {
  Kategori,          // the category colour (`KategoriIro`)
  ButtonFace,        // system button face: invisible on the grid, unlit lamp
  ButtonText,        // system button text
  WindowBackground,  // system window background: invisible text
  Black,
  Chimei,            // place-name words 0xC00000
  Grey,              // 0x808080: keystroke typed; text beyond the run's end
  Silver,            // 0xC0C0C0: text character completed
  Red,               // 0x0000FF: miss; lamps 10..19 behind
  Blue,              // 0xFF0000: lamps ahead
  Yellow,            // 0x00FFFF (lamps 0..9 behind)
};

// What a display cell holds.
struct RunCells {
  std::array<Ink, 281> mojiInk{};      // keystroke cell `lblMoji`(p) text colour
  std::array<bool, 281> mojiBold{};
  std::array<bool, 281> mojiHidden{};  // hidden (strip cover, compact mode)
  std::array<Ink, 281> kanaInk{};      // text cell `lblKana`(t) text colour
  std::array<Ink, 20> lamps{};         // `Indicator`(0..19) back colour
};

enum class RunPhase : uint8_t {
  Ready,      // at rest: READY enabled
  Countdown,  // layout accepted, counting down
  Running,    // from GO: keys are judged
  Finished,   // lap 8 closed: finishRun() next
  Stopped,    // aborted: the window logs if asked and returns to READY
};

// One change the window must show. `index` is a keystroke position, a text
// cell, a lap or a guide key depending on the kind.
struct Effect {
  enum Kind : uint8_t {
    Accepted,         // index: the position accepted (a kana)
    SeparatorPassed,  // index: the position of the separator
    Miss,             // index: the position; aux: `MissSu` now (show in `lblMissNo`)
    Beep,             // a miss with sound on
    BackSpaceCleared, // the BackSpace wait ended
    MojiInk,          // lblMoji(index) text colour := ink
    MojiBold,         // lblMoji(index) bold := on
    MojiHide,         // compact mode: lblMoji(index) hidden and moved out of sight
    KanaInk,          // lblKana(index) text colour := ink
    Strip,            // refill lblBig(0..14) from stripCell()
    StripSwap,        // lap 4 closed: apply mojiHidden of the rows of laps 2..7
    MissBox,          // compact mode: show cells index-1..index+1 in the miss box
    Guide,            // repaint the key guide (`GuideHyouji`) for strMoji(YomiPos)
    GuideMissKey,     // guide: key index red, and Shift key aux (48/49) when not 99
    GuideBackSpace,   // guide: the BackSpace key red
    LapClosed,        // index: lap k (0..7); seconds: its time; text: lapText()
    RunFinished,      // lap 8 closed: call finishRun()
    Aborted,          // the run is dropped; see KeyResult::abort
    Escape,           // Esc: log when aux is 1 (the clock ran), then return to READY
    Swallow,          // Alt: the key is eaten, nothing else
    ImeClose,         // close the input method
  };
  Kind kind;
  int16_t index = 0;
  int16_t aux = 0;
  Ink ink = Ink::Black;
  bool on = false;
  float seconds = 0;
};

// Why a run was dropped, and what the window does about it.
struct AbortInfo {
  bool aborted = false;
  std::string text;           // warning box text; "" = no box
  bool logInterrupted = false;  // log as an interrupted run (when such runs are kept)
};

struct KeyResult {
  std::vector<Effect> effects;
  AbortInfo abort;
  void clear() {
    effects.clear();
    abort = AbortInfo{};
  }
};

struct [[nodiscard]] ReadyResult {
  bool accepted = false;
  int attempts = 0;
  std::string message;  // when not accepted: tell the user (the window stays at READY)
};

struct CountdownResult {
  bool show = false;     // a caption to show this tick
  int value = -1;        // 3, 2, 1, or 0 for GO
  std::string label3;    // " 3", "   2", "     1", " GO!"
  std::string bigCaption;  // compact mode lblBig(0): "3", "2", "1", "" at GO
  bool go = false;       // the run started: repaint everything from cells() and state()
  bool label3Red = false;
  bool guide = false;    // at GO: show the first key on the key guide (`GuideHyouji`)
};

struct ClockTickResult {
  std::string keikaText;     // `KeikaTime`: " " + "##0.0"
  bool moveStrip = false;    // from keystroke 140 on: move the strip up (see stripScroll)
  AbortInfo abort;           // after 400 s
};

struct WallTime {
  double secondsSinceMidnight = 0;  // time of day, with its fraction
  Date today;
};
// The system's time of day (with milliseconds) and date.
WallTime wallNow();

// What the window shows at the end of a run (before the record chain).
struct RunResult {
  bool recorded = false;     // false: the wall-clock check failed; show message, return to READY
  std::string message;       // "動作が不安定になっています。記録の保存に失敗しました。"
  float total = 0;
  std::string keikaText;     // " " + total "##0.0"
  LevelResult level;         // `Label10` text and font
  TargetVerdict verdict;     // `Label9`
  Ink indicator0 = Ink::ButtonFace;  // lamp 0 after the verdict (blue reached, yellow missed)
};

// Strip movement per display size 1..5: while the strip's top is greater than
// limit (twips), move it up by step (twips) each clock tick.
struct StripScroll {
  int limit;
  int step;
};
StripScroll stripScroll(int gamenSize);
// The strip's top (twips) after one clock tick that moves it.
int stripTopAfterTick(int top, int gamenSize);

// Romaji-equivalent letters of one reading character, given the one before it
// and the one before that ("" when there is none).
int romajiCount(std::string_view ch, std::string_view prev, std::string_view prev2);

// Whether a word-list index of a category is a place name (drawn in `ChimeiIro`).
bool isChimei(int kategoriNo, int32_t index);

// Whether a text cell's character is drawn left-aligned ("み", "の", ...).
bool kanaCellLeftAligned(std::string_view ch);

// Text of a lap label: " " + seconds in "#0.000".
std::string lapText(float seconds);

// Texts of the warning box.
std::string missLimitText(int missJougen);
inline constexpr const char* kTooSlowLapText = "遅過ぎます。始めからやり直してください。";
inline constexpr const char* kTooSlowRunText = "    遅過ぎます。始めからやり直してください。";
inline constexpr const char* kWallClockText = "動作が不安定になっています。記録の保存に失敗しました。";
inline constexpr const char* kLayoutFailedText =
    "問題を作れませんでした。もう一度READYを押してください。";

class RunEngine {
 public:
  // seed: drawn from the clock once at start-up; tests pass a fixed one.
  explicit RunEngine(uint64_t seed);

  RunState& state() { return m_run; }
  const RunState& state() const { return m_run; }
  const RunCells& cells() const { return m_cells; }
  RunPhase phase() const { return m_phase; }
  bool lampsRunning() const { return m_lamps; }
  bool lapClosed(int k) const { return m_lapClosed[static_cast<size_t>(k)]; }

  // The run-state part of the return to READY: clears the layout tables, the
  // counters and the display model; keeps YomiPos, the time stamps and
  // Konkai's total, misses and date. Allowed in every phase.
  void resetToReady();

  // READY: draws words of opt.KategoriNo from the lists until the 280
  // positions are filled, up to 1001 attempts. `lists` null = the built-in
  // lists. On acceptance the phase is Countdown with ReadyJikoku = now; when
  // every attempt is rejected the engine stays at READY and says so.
  ReadyResult ready(const WordList* lists, const RunOptions& opt, ClockMs now);

  // Countdown tick: now and the time of day of the tick. At GO the display
  // model is filled and the clock starts (KaishiJikoku = now).
  CountdownResult countdownTick(ClockMs now, double timeOfDay, const RunOptions& opt);
  // Optional, right after painting GO: the first keystroke is timed from here.
  void goDisplayed(ClockMs now) { m_run.ToutatsuJikoku[0] = now; }

  ClockTickResult clockTick(ClockMs now);
  // Lamp tick: true when cells().lamps changed.
  bool lampTick(const RunOptions& opt);

  // Whether a key opens the compact pop-up (the window shows it, then judges
  // the key anyway when the user chose nothing).
  bool opensCompactPopup(int keyCode, const RunOptions& opt) const;

  // Judges one key event: virtual-key code, modifier mask (1 Shift, 2 Ctrl,
  // 4 Alt) and the clock reading of the event. Effects are appended to out
  // after clearing it.
  void judgeKey(int keyCode, int mask, ClockMs now, const RunOptions& opt, KeyResult& out);
  KeyResult judgeKey(int keyCode, int mask, ClockMs now, const RunOptions& opt) {
    KeyResult r;
    judgeKey(keyCode, mask, now, opt, r);
    return r;
  }

  // The end of a run after lap 8: total, wall-clock check, misses, date,
  // level, verdict, recoloured text. Phase Finished -> Stopped.
  RunResult finishRun(const WallTime& wall, const RunOptions& opt);

  // lblBig(i), i = 0..14: text cell TextPos - 3 + i.
  struct StripCellView {
    std::string caption;
    Ink ink = Ink::WindowBackground;
  };
  StripCellView stripCell(int i) const;

  // The display cells the run reaches (GO grey-shades the text beyond them).
  int reachedCells() const;

 private:
  [[nodiscard]] bool layoutAttempt(const WordList* lists, const RunOptions& opt);
  void go(ClockMs now, const RunOptions& opt);
  void nextMoji(const RunOptions& opt, KeyResult& out);
  void separatorStep(const RunOptions& opt, KeyResult& out);
  void missStep(ClockMs now, const RunOptions& opt, KeyResult& out);
  void countMiss(const RunOptions& opt, KeyResult& out);
  void tail(ClockMs now, const RunOptions& opt, KeyResult& out);
  [[nodiscard]] bool closeLap(int k, ClockMs now, KeyResult& out);
  void abortRun(std::string text, bool log, AbortInfo& info);
  void hideCompact(KeyResult& out);
  void setMojiInk(int p, Ink ink, KeyResult& out);
  void setMojiBold(int p, bool on, KeyResult& out);
  void setKanaInk(int t, Ink ink, KeyResult& out);

  RunState m_run;
  RunCells m_cells;
  RunPhase m_phase = RunPhase::Ready;
  bool m_lamps = false;
  std::array<bool, 8> m_lapClosed{};
  std::mt19937_64 m_rng;
  int32_t m_lastIndex = 10000;  // the index drawn last (10000 = none yet)
};

}  // namespace yomi
