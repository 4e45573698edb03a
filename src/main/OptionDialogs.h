#pragma once
// The three option dialogs of the main window: target lamps (frmIndicator),
// elapsed-time display (frmKeikaTime) and miss limit (frmMiss). Their checks,
// texts and layouts, in twips, per display size.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Geometry.h"
#include "main/DialogLayout.h"

namespace yomi {

// What an input box check found.
enum class [[nodiscard]] InputCheck { Ok, NotNumber, OutOfRange };

// Whether a text reads as a plain decimal number: an optional sign, digits
// with at most one point and at least one digit, blanks around it.
[[nodiscard]] bool readsAsNumber(const std::string& text);

// Lamp step in seconds: 0.1..2.0, at most 3 characters ("0.05" and "1.25" fail).
InputCheck checkIndicatorStep(const std::string& text, float& value);
// Miss limit: 0..99, at most 2 characters; the value rounds half to even
// (".5" is 0, ".6" is 1).
InputCheck checkMissLimit(const std::string& text, int32_t& value);

inline constexpr const char* kHintNotNumber = "数値を入れてください。";
inline constexpr const char* kHintIndicatorRange = "0.1秒 ～ 2.0秒（小数点第１位まで）の間で設定してください。";
inline constexpr const char* kHintMissRange = "0回 ～ 99回の間で設定してください。";
inline constexpr int32_t kHintColour = 0x800000;
inline constexpr int32_t kHintErrorColour = 0xFF;

// "0.0" format of the lamp steps in the boxes.
std::string indicatorText(float seconds);

// A control of an option dialog: its place and font size (0 = the window's
// default font).
struct OptionControl {
  TwipRect rect;
  double font = 0;
};

// Dialog window: client size from the design and the factor, placed under the
// main window's menu bar (main's Top + WakuH - height of its rule Label5,
// main's Left + 4600).
struct OptionWindow {
  int left = 0, top = 0, clientWidth = 0, clientHeight = 0;
};
OptionWindow optionWindow(int designWidth, int designHeight, double factor, const MainWindowGeometry& main,
                          int label5Height);

struct IndicatorLayout {
  double factor = 1;
  OptionControl Label1, Label2, Frame1, Label3, Label4, Text1, Label6, Label8_0, Label5, Text2, Label7, Label8_1,
      Command1, Command2;
  std::array<OptionControl, 8> Shape1;  // indexes 3..10 as 0..7
};
IndicatorLayout frmIndicatorLayout(int gamenSize);

struct KeikaTimeLayout {
  double factor = 1;
  std::array<OptionControl, 3> Frame;  // Frame1..Frame3
  OptionControl Option0, Option1;      // inside each frame
  OptionControl Command1, Command2;
};
KeikaTimeLayout frmKeikaTimeLayout(int gamenSize);

struct MissLayout {
  double factor = 1;
  OptionControl Frame1, Label2, Label3, Text1, Label4, Check1, Command1, Command2;
};
MissLayout frmMissLayout(int gamenSize);

// Colours of a running read-out (elapsed time, lap times) shown or hidden:
// hidden read-outs keep their text in the face colour, so they cannot be read.
enum class SysColour { WindowBackground, ButtonText, ButtonFace };
struct ReadoutColours {
  SysColour back, text;
};
ReadoutColours readoutColours(bool hidden);

}  // namespace yomi
