#pragma once
// The JIS kana keyboard: which key types each reading character, and how a key
// event is judged against it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace yomi {

// Modifier mask of a key event.
inline constexpr int kMaskShift = 1;
inline constexpr int kMaskCtrl = 2;
inline constexpr int kMaskAlt = 4;

// Virtual-key codes the program handles besides the kana keys.
namespace vk {
inline constexpr int BackSpace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, Esc = 27, Space = 32;
inline constexpr int Muhenkan = 29, LeftWin = 91, RightWin = 92, Apps = 93;
inline constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                     F10 = 121, F11 = 122, F12 = 123;
inline constexpr int Eisu = 240, KatakanaHiragana = 242, ImeProcess = 229;
inline constexpr int Ro = 226, RoAlt = 223;
}  // namespace vk

// Expected code (key code, plus 1000 for the Shift-typed small kana and を) and
// whether any modifier state is accepted (`ShiftFree`).
struct KanaKey {
  int code = 0;
  bool shiftFree = false;
};

// A reading character (one UTF-8 code point: kana, "゛", "゜", "ー") to its key;
// nullopt for anything the keyboard does not type.
[[nodiscard]] std::optional<KanaKey> KanaKeyTable(std::string_view ch);

// The key of the on-screen keyboard (0..50) and the Shift key to light with it
// (48 left, 49 right, 99 none).
struct KeyNo {
  uint8_t bytKeyNo = 0;
  int32_t lngShiftKey = 99;
};
// "_" maps to the space bar (50). False, with out unchanged, for any other
// string that is not a character of the table.
[[nodiscard]] bool KanaToKeyNo(std::string_view ch, KeyNo& out);

// Whether a key event (code, modifier mask) types the expected key: E = code
// with `ShiftFree`, or E = code + 1000 x mask; code 223 also types "ろ" (226).
bool keyMatches(int expected, bool shiftFree, int keyCode, int mask);

inline constexpr int kGuideKeyCount = 52;
inline constexpr int kKeyLeftShift = 48, kKeyRightShift = 49, kKeySpace = 50, kKeyBackSpace = 51;
// Caption of guide key 0..51 ("ぬ" .. "ろ", then "Shift", "Shift", "", "BS").
std::string_view guideKeyCaption(int key);

}  // namespace yomi
