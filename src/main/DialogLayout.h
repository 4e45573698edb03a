#pragma once
// Layouts and texts of the result dialog, the compact result line, the warning
// box and the key guide, computed from plain values so the windows only map
// them onto widgets. All geometry is in twips (15 per pixel), client-relative
// for controls and screen-relative for windows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Geometry.h"

namespace yomi {

// What the dialogs need to know of the main window (twips).
struct MainWindowGeometry {
  int left = 0, top = 0, width = 0, height = 0;  // outer frame
  int wakuH = 0;                                 // frame allowance incl. menu bar
  int statusRowBottom = 0;                       // lowest edge of the lamps and the labels beside them, client-relative
  int picture1Top = 0, picture1Height = 0;       // flowing strip
  int label6Top = 0;                             // lower rule
};

// Frame allowance of a fixed single-border dialog, twips: the dialogs' design
// sizes are outer sizes and include it; the client area is what remains.
inline constexpr int kDialogFrameW = 90;
inline constexpr int kDialogFrameH = 180;

// ---- frmDialog: the result dialog of normal mode ----------------------------

// The place shown for a slot: slot - DouchakuSu + 1 after a tie, else slot + 1.
int placeShown(int rankInNo, bool douchaku, int douchakuSu);

enum class StarMode { Hidden, Steady, Blink250, Blink200 };

struct ResultDialogLayout {
  TwipRect window;  // outer frame, screen position
  ControlLayout Label1, Label2, Label3, Label4, Frame1, Label5_0, Label5_1, Label6_0, Label6_1, Text1, Command1;
  std::array<ControlLayout, 2> lblHoshi;
  bool nameAsked = false;  // name box enabled (slots 0..14)
  StarMode stars = StarMode::Hidden;
  bool sparkle = false;    // new first place
  double factor = 1;       // r
};

// distance1/distance15: the texts of Label6(0)/(1) set by the rank-in.
ResultDialogLayout frmDialogLayout(int gamenSize, int rankInNo, bool douchaku, int douchakuSu,
                                   const MainWindowGeometry& main, const std::string& distance1 = "",
                                   const std::string& distance15 = "");

// The name box: at most 12 bytes in code page 932; text that the code page
// cannot hold, or that holds `"` or a line break, is refused too (the settings
// file has no escape for them).
[[nodiscard]] bool isValidRankInName(const std::string& utf8);
inline constexpr const char* kNameHintTooLong = "半角12文字以内で入力してください。";
inline constexpr int32_t kNameHintColour = 0xC0;

// Star blink: white and dark blue in turn, starting with white.
int nextStarColourIndex(int current);  // 15 -> 1, else 15

// The 16-colour palette entries the dialogs use, 0xBBGGRR.
int32_t paletteColour(int index);

// Sparkle of a new first place, one tick every 50 ms.
struct SparkleState {
  int step = 0;
  int ring = 0;
  int colourIndex = 0;
};
struct SparklePoints {
  int x1, y1, x2, y2;  // client twips
  int colourIndex;
};
SparklePoints sparkleTick(SparkleState& state, int gamenSize, double factor);

// ---- frmDialog2: the compact result line ------------------------------------

struct CompactResultTexts {
  std::string caption, lbl1, lbl3, lbl4;
};
// levelText: the main window's level label; missText: its miss counter.
CompactResultTexts frmDialog2Texts(int kategoriNo, int rankInNo, bool douchaku, int douchakuSu,
                                   const std::string& levelText, const std::string& missText);

struct CompactLabelSizes {
  std::array<int, 4> width{};   // lbl1..lbl4, measured from their text
  std::array<int, 4> height{};
};
struct CompactResultLayout {
  TwipRect window;
  std::array<TwipRect, 4> lbl;
  TwipRect Command1;
  double labelFont = 10, buttonFont = 9;
};
double frmDialog2LabelFont(int gamenSize);
// lbl3 has a fixed size per display size; the measured size passed for it is ignored.
CompactResultLayout frmDialog2Layout(int gamenSize, const MainWindowGeometry& main, CompactLabelSizes sizes);

// ---- frmKeikoku: the warning box --------------------------------------------

inline constexpr const char* kWarnTooSlowRun = "    遅過ぎます。始めからやり直してください。";
inline constexpr const char* kWarnTooSlowLap = "遅過ぎます。始めからやり直してください。";
// The text for the miss limit (Settei(1), 0..99).
std::string missLimitWarning(int missJougen);

struct WarningLayout {
  TwipRect window;  // outer frame
  TwipRect Label1, Command1;
  double labelFont = 10, buttonFont = 9;
};
WarningLayout frmKeikokuLayout(int gamenSize, bool compactMode, const MainWindowGeometry& main);

// ---- KeyGuid: the on-screen kana keyboard ------------------------------------

struct KeyGuideLayout {
  TwipRect window;                 // outer frame
  int clientWidth = 0, clientHeight = 0;
  std::array<TwipRect, 52> keys;
  std::array<double, 52> fontSize{};
  double factor = 1;
};
inline constexpr int kKeyGuideFrameW = 90;
inline constexpr int kKeyGuideFrameH = 420;
KeyGuideLayout keyGuideLayout(int gamenSize, const MainWindowGeometry& main);
// The key's own (finger) colour; -1 for keys that keep the system button colour.
int32_t keyFingerColour(int key);
inline constexpr const char* kGuideMenuShow = "キーのガイドを表示(&G)";
inline constexpr const char* kGuideMenuClose = "キーのガイドを閉じる(&G)";

}  // namespace yomi
