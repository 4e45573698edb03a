#pragma once
// The weak-word drill: one word's reading typed ten times, each copy followed
// by a Space, before its row sinks to the time-limit line. Steps take the
// clock reading (milliseconds) and key codes, so a whole drill plays in a test.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace yomi {

inline constexpr int kDrillCopies = 10;
inline constexpr int kDrillCells = 10;  // cells shown per row, the current one first
inline constexpr int kDrillTickMs = 50;

// Text colours of the row cells.
enum class DrillInk : uint8_t {
  Black,
  ButtonFace,  // the word row's separator, hardly visible
  Kategori,    // the reading row's text
  LightGrey,   // the reading row's separator, 0xE0E0E0
  Red,         // the current cells after a miss, 0x0000FF
};
inline constexpr int32_t kLightGrey = 0xE0E0E0;
inline constexpr int32_t kMissRed = 0xFF;

struct DrillOptions {
  bool BackSpaceMode = false;  // a miss waits for BackSpace
  bool blnOtoNashi = false;    // no beep
  bool blnHiragana = false;    // katakana readings shown in hiragana
};

struct NigateDrill {
  bool prepared = false;  // a word is in the strips
  bool running = false;   // the clock runs (`Timer1`)
  bool missShown = false; // the current cells are red
  int32_t record = -1;    // the prepared word's record number

  // Ten copies of the word (and of its reading), each followed by "_".
  std::vector<std::string> GokuStrip, YomiStrip, PtnStrip;
  std::vector<int> KeyTbl;         // expected key code per reading cell, 0 at separators
  std::vector<bool> ShiftMushi;    // the Shift state does not matter there
  int LastPos = 0;                 // the reading cell of the last separator
  int KeyPos = 0;                  // the current reading cell
  int GoPos = 0;                   // the current word cell
  float LimitSec = 0;              // seconds
  int64_t StartTick = 0;           // ms
  bool BsLock = false;             // a miss waits for BackSpace
};

// Prepares a word (text, reading, pattern) for record `record`; the limit is
// TopSecPerKey x (R + 1) x 10 seconds. The clock stops.
void prepareDrill(NigateDrill& d, int32_t record, const std::string& goku, const std::string& yomi,
                  const std::string& ptn, float TopSecPerKey, bool blnHiragana);
// Back to the idle look: nothing prepared.
void clearDrill(NigateDrill& d);
void startDrill(NigateDrill& d, int64_t nowMs);

struct TickResult {
  int top = 0;            // the word row's top, twips inside the drill frame
  bool timeOver = false;  // this tick ended the drill
};
// The row's top at rest (design twips x factor), and on each tick.
int restTop(double SizeRatio);
TickResult tickDrill(NigateDrill& d, int64_t nowMs, double SizeRatio);

enum class KeyOutcome : uint8_t {
  NotJudged,   // the clock is off, or a key the drill ignores (Shift alone, BackSpace without a lock)
  Correct,     // the position advanced
  Separator,   // the Space after a copy
  Mastered,    // the tenth Space: the clock stopped
  Miss,
  Cleared,     // BackSpace cleared a miss in BackSpace mode
  Locked,      // another key while a miss waits for BackSpace
};
struct DrillKeyResult {
  KeyOutcome outcome = KeyOutcome::NotJudged;
  bool beep = false;
};
// Judges one key event (virtual-key code, modifier mask 1 Shift 2 Ctrl 4 Alt).
DrillKeyResult drillKey(NigateDrill& d, int code, int mask, const DrillOptions& o);

// The ten cells of each row from the current positions.
struct RowCells {
  std::array<std::string, kDrillCells> text;
  std::array<DrillInk, kDrillCells> ink{};
};
RowCells wordRow(const NigateDrill& d);
RowCells readingRow(const NigateDrill& d);

// The comment at time over, by how far the drill got.
std::string drillRating(int KeyPos, int LastPos);
std::string limitText(float LimitSec);  // "#0.000"

inline constexpr const char* kDrillIdle = "単語選択後スペースでスタート";
inline constexpr const char* kDrillReady = "スペースでスタート";
inline constexpr const char* kDrillMastered = "克服！リストから削除しました。";
inline constexpr const char* kDrillListTip =
    "[Esc]でやり直し、[F1]でひとつ上を選択、[F2]でひとつ下を選択できます。";

// The list position F1 (112) or F2 (113) selects from SelNo, or -1 when the
// key selects nothing. SelNo counts from the first word before any selection.
int selectionByKey(int code, int SelNo, int NigateSu);

}  // namespace yomi
