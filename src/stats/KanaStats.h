#pragma once
// The per-kana statistics of a category: mean keystroke time and mean miss
// time per kana (records 0..79 of the sample file), per vowel column (0..4)
// and per kana row (0..14), the fastest and slowest lines, and everything the
// window shows for each of its four states (page 1 or 2, time or miss view).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Bptn.h"

namespace yomi {

inline constexpr int kKanaShown = 80;  // kana records 0..79 on two pages
inline constexpr int kKanaSlots = 40;  // slots of one page
inline constexpr int kBoinShown = 5;   // vowel columns あいうえお
inline constexpr int kGyouShown = 15;  // kana rows あ .. ー

// Colours of the graphs, 0xBBGGRR.
inline constexpr int32_t kStatGrey = 0x808080;
inline constexpr int32_t kStatLightBlue = 0xFEEAD6;  // fastest lines
inline constexpr int32_t kStatPink = 0xF0D8FE;       // slowest lines
inline constexpr int32_t kStatRed = 0x0000FF;        // miss view bars, page and view indicators
inline constexpr int32_t kStatBlack = 0x000000;
// The system's button-text colour (labels and bar borders in their normal state).
inline constexpr int32_t kStatNormal = -1;

// Means over one record's samples: its leading non-zero times, with the miss
// times of the same keystrokes. A mean that is not a finite number (a damaged
// file) reads as 0.
struct LineStat {
  float time = 0;  // seconds per keystroke
  float miss = 0;  // seconds lost to misses per keystroke
  int count = 0;   // samples
};

template <size_t N>
LineStat lineStat(const BptnSamples<N>& r);

// One group of lines (vowels, rows or kana) with its maxima and marks.
struct StatGroup {
  std::vector<LineStat> lines;
  float maxTime = 0;  // largest mean time (0 when no line has samples)
  float maxMiss = 0;  // largest mean miss time
  // Marked lines, fastest (light blue) and slowest (pink); no line is in both.
  // At most half the lines with samples are marked of each kind, and at most
  // the group's own count (1 vowel, 2 rows, 5 kana).
  std::vector<int> fast, slow;
};

struct KanaStats {
  StatGroup boin, gyou, kana;
};

// Marks per kind: vowels 1, rows 2, kana 5.
KanaStats computeKanaStats(const BptnFile& f);

// ---- the four states and their clicks ----------------------------------------

enum class RomeButton : uint8_t { Page1, Page2, Command3, Command2, Command1 };

struct RomeState {
  int page = 1;          // 1 or 2
  bool missView = false;
  // The indicators keep their design colour until a click sets them: "1"
  // and "2" by any page or view click, "ﾐｽ" by a view click.
  bool pageIndicatorsSet = false;
  bool missIndicatorSet = false;
  bool closed = false;   // OK was clicked
  friend bool operator==(const RomeState&, const RomeState&) = default;
};

// Page1 "前へ" → page 1, Page2 "次へ" → page 2 (the view kept); Command3
// "通常" → time view, Command2 "ミス" → miss view (the page kept); Command1
// "OK" closes. A disabled button's click changes nothing.
RomeState romeClick(RomeState s, RomeButton b);

// One line of a graph as shown.
struct StatLineView {
  std::string caption;
  std::string value;       // "#0.000"
  double barTwips = 0;     // bar width, 0 .. full length x SizeRatio
  int32_t fill = 0;        // bar fill
  bool grey = false;       // grey value, caption and bar border (else the normal colour)
  std::string tooltip;     // on the caption: "サンプル数　" + count
  bool visible = true;
};

struct RomeBetuView {
  std::string title;
  std::array<StatLineView, kBoinShown> boin;
  std::array<StatLineView, kGyouShown> gyou;
  std::array<StatLineView, kKanaSlots> kana;  // slots 0..39 of the page
  std::array<int32_t, 3> indicator{};         // Label1(0) "1", Label1(1) "2", Label1(2) "ﾐｽ"
  bool page1Enabled = false, page2Enabled = true, command3Enabled = false, command2Enabled = true;
  double romaji26Font = 9;                    // the font size of kana slot 26 (ひ / ゜)
};

// Window title by category: "かな別成績 〔 基本常用語 〕" ...
std::string romeBetuTitle(int kategoriNo);
// Caption of kana slot s on a page ("" for a hidden slot), katakana for カタカナ語.
std::string kanaSlotCaption(int kategoriNo, int page, int slot);
bool kanaSlotVisible(int page, int slot);
// Captions of the vowel columns (line 0..4) and rows (0..14).
std::string boinCaption(int kategoriNo, int v);
std::string gyouCaption(int kategoriNo, int r);

// SizeRatio of this window by display size (1 for any other value).
double romeBetuSizeRatio(int gamenSize);

// Full bar lengths at the design size, twips.
inline constexpr double kBoinBarTwips = 1110;
inline constexpr double kGyouBarTwips = 990;
inline constexpr double kKanaBarTwips = 885;

RomeBetuView romeBetuView(const KanaStats& st, const RomeState& s, int kategoriNo, int gamenSize);

}  // namespace yomi

namespace yomi {

// Reads the category's sample file from the program folder as a viewer does:
// a missing file is created empty first, a short one reads zeros past its end.
KanaStats loadKanaStats(const std::filesystem::path& folder, int kategoriNo);

}  // namespace yomi
