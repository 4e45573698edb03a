#pragma once
// The whole state of one run: what READY lays out, what the countdown and the
// clock fill in, what the key handler advances, and what the end of the run
// hands to the record writers. One instance, owned by the main window; the
// run's steps are core functions over it.
//
// Clock readings are milliseconds of the 64-bit monotonic clock; every time of
// a run is the difference of two readings of that run, and seconds are those
// milliseconds / 1000 held as float.
#include <array>
#include <cstdint>
#include <string>

#include "common/TimeRec.h"

namespace yomi {

inline constexpr int RunKeys = 280;    // keystroke positions 0..279
inline constexpr int LapKeys = 35;     // keystrokes per lap
inline constexpr int LapCount = 8;
inline constexpr int TextCells = 264;  // 44 columns x 6 rows
inline constexpr int TextColumns = 44;
inline constexpr int TextRows = 6;       // bands behind the text rows
inline constexpr int KanaCells = 281;    // text cells `lblKana`(0..280)
inline constexpr int LampCount = 20;     // target lamps `Indicator`(0..19)
inline constexpr int StripLetters = 15;  // flowing strip `lblBig`(0..14)
inline constexpr int MaxWords = 201;   // word slots 0..200
inline constexpr int SeparatorWord = 400;  // GoNoTbl at a separator

using ClockMs = int64_t;

struct RunState {
  // Per keystroke position. READY lays out the last word to its end, so the
  // tables hold more than 280 positions; only 0..279 are typed and recorded.
  std::array<std::string, 501> strMoji{};    // one kana, or "_" at a separator
  std::array<std::string, 501> strKeyPtn{};  // "１"/"０"; empty at separators
  std::array<int32_t, 301> KeyCodeTbl{};     // expected code (+1000 with Shift); 0 at separators
  std::array<bool, 301> ShiftFree{};
  std::array<int32_t, 501> GoNoTbl{};        // word slot 0..200; 400 at a separator
  std::array<ClockMs, 401> ToutatsuJikoku{}; // (0) at GO; (p) when position p-1 was accepted
  std::array<ClockMs, 401> MissJikoku{};     // last miss at p (or the BackSpace that cleared it); kept between runs

  // Per display-text cell.
  std::array<std::string, 401> TextMoji{};   // one character, "_" after each word, "" beyond
  std::array<bool, 301> ChimeiFlag{};        // cell of a place-name word
  std::array<bool, 301> MissFlag{};          // a miss was typed while this cell was current

  // Per word slot.
  std::array<std::string, 201> GokuTbl{};    // the word's display text
  std::array<int32_t, 351> GokuIdx{};        // word-list index drawn for the slot

  int32_t YomiPos = 0;      // current keystroke position; 280 after the last
  int32_t TextPos = 0;      // current display-text cell
  int32_t MissSu = 0;
  int32_t RomajiSu = 0;     // romaji-equivalent count summed while laying out
  int32_t RomajiSu280 = 0;  // ... once position 279 is counted
  ClockMs ReadyJikoku = 0;
  ClockMs KaishiJikoku = 0;  // zero of the run's clock (start of the GO tick)
  float KaishiTimer = 0;     // time of day at GO, seconds since midnight
  float KeikaByou = 0;       // elapsed seconds at the last clock tick
  std::array<ClockMs, 8> LapJikoku{};
  TimeRec Konkai;            // the record of this run
  float IndiMokuhyou = 0;    // target lap time the lamps compare with
  int32_t IndiSu = 0;        // lamp steps at the last lamp tick
  bool BSMachi = false;      // BackSpace mode waits for BackSpace after a miss
  bool blnAtoIkkai = false;  // end the program after this run
  uint8_t intCountDown = 4;  // countdown seconds + 1: 4, 3, 2, 1
};

}  // namespace yomi
