/*
 * Turns key events into virtual-key codes and a modifier mask. translateKey prefers the physical
 * key: on X11 and Wayland the native scan code less 8 is an evdev code, which vkFromEvdev maps
 * through the JIS layout. On any other platform, for a zero scan code or for a key missing from
 * the table, it falls back to vkFromQtKey, which maps Qt's layout-dependent key, shifted symbols
 * included, onto the same JIS key. scanCodeFromVk and qtKeyFromVk go the other way. A result of 0,
 * or Qt::Key_unknown, means a key the program does not know.
 */
#include "platform/Keys.h"

#include <QGuiApplication>
#include <array>

namespace yomi {

namespace {
// evdev key code -> virtual-key code on the JIS keyboard.
int vkFromEvdev(unsigned code) {
  // Codes not listed below, keypad digits among them, return 0.
  switch (code) {
    case 1: return 27;                         // Esc
    case 2: case 3: case 4: case 5: case 6:
    case 7: case 8: case 9: case 10:
      // Example: evdev 2 is the 1 key, and 2 + 47 = 49, the code of '1'.
      return static_cast<int>(code) + 47;      // 1..9 -> 49..57
    case 11: return 48;                        // 0 (わ)
    case 12: return 189;                       // - (ほ)
    case 13: return 222;                       // ^ (へ)
    case 124: return 220;                      // ¥ (ー)
    case 14: return 8;                         // BackSpace
    case 15: return 9;                         // Tab
    // The letter rows give the ASCII capital of each key; for example, evdev 16 is Q, 81.
    case 16: return 81; case 17: return 87; case 18: return 69; case 19: return 82; case 20: return 84;
    case 21: return 89; case 22: return 85; case 23: return 73; case 24: return 79; case 25: return 80;
    case 26: return 192;                       // @ (゛)
    case 27: return 219;                       // [ (゜)
    // Both Enter keys share 13, just as both Ctrl, both Shift and both Alt keys below each share
    // one code.
    case 28: case 96: return 13;               // Enter, keypad Enter
    case 29: case 97: return 17;               // Ctrl
    case 30: return 65; case 31: return 83; case 32: return 68; case 33: return 70; case 34: return 71;
    case 35: return 72; case 36: return 74; case 37: return 75; case 38: return 76;
    case 39: return 187;                       // ; (れ)
    case 40: return 186;                       // : (け)
    case 43: return 221;                       // ] (む)
    case 42: case 54: return 16;               // Shift
    case 44: return 90; case 45: return 88; case 46: return 67; case 47: return 86; case 48: return 66;
    case 49: return 78; case 50: return 77;
    case 51: return 188;                       // , (ね)
    case 52: return 190;                       // . (る)
    case 53: return 191;                       // / (め)
    case 89: return 226;                       // \ (ろ)
    case 56: case 100: return 18;              // Alt
    case 57: return 32;                        // Space
    case 59: case 60: case 61: case 62: case 63: case 64: case 65: case 66: case 67: case 68:
      // Example: F1 is evdev 59, and 59 + 53 = 112; F11 and F12 do not follow F10 in evdev, so
      // they are listed apart.
      return static_cast<int>(code) + 53;      // F1..F10 -> 112..121
    case 87: return 122;                       // F11
    case 88: return 123;                       // F12
    case 94: return 29;                        // 無変換
    case 92: return 28;                        // 変換
    case 93: return 242;                       // カタカナ/ひらがな
    case 58: return 240;                       // 英数 (Caps Lock)
    case 125: return 91;                       // left Windows
    case 126: return 92;                       // right Windows
    case 127: return 93;                       // application (menu)
    // The navigation block: evdev 102 Home, 103 Up, 104 PageUp, 105 Left, 106 Right, 107 End, 108
    // Down, 109 PageDown, 110 Insert and 111 Delete, with the same codes vkFromQtKey gives those
    // keys.
    case 102: return 36; case 103: return 38; case 104: return 33; case 105: return 37;
    case 106: return 39; case 107: return 35; case 108: return 40; case 109: return 34;
    case 110: return 45; case 111: return 46;
    default: return 0;
  }
}
}  // namespace

int vkFromScanCode(quint32 nativeScanCode) {
  // Scan codes below 8 would wrap in the unsigned subtraction, so they give 0. Example: X scan
  // code 38 is evdev 30, the A key, 65.
  if (nativeScanCode < 8) return 0;
  return vkFromEvdev(nativeScanCode - 8);
}

quint32 scanCodeFromVk(int vk) {
  // A linear search from 9 (evdev 1, Esc) through 255, where the first match wins. For a code
  // given by two keys, the lower scan code is returned: Enter gives 36 (evdev 28), not the
  // keypad's 104.
  for (quint32 scanCode = 9; scanCode < 256; ++scanCode)
    if (vkFromScanCode(scanCode) == vk) return scanCode;
  return 0;
}

int vkFromQtKey(int key) {
  // Qt's digit and letter key values are their ASCII codes, which equal the virtual-key codes.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // 48..57
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65..90
  // Example: Key_F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  switch (key) {
    // The shifted symbols of the JIS number row and punctuation keys.
    case Qt::Key_Exclam: return 49;
    // On the JIS number row Shift+2 is the double quote, so Key_QuoteDbl goes to the 2 key's 50.
    case Qt::Key_QuoteDbl: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_Ampersand: return 54;
    case Qt::Key_Apostrophe: return 55;
    case Qt::Key_ParenLeft: return 56;
    case Qt::Key_ParenRight: return 57;
    // Each punctuation key answers to both its unshifted and its shifted symbol; for example,
    // Minus and Equal (Shift+-) both give 189.
    case Qt::Key_Minus: case Qt::Key_Equal: return 189;
    case Qt::Key_AsciiCircum: case Qt::Key_AsciiTilde: return 222;
    case Qt::Key_yen: case Qt::Key_Bar: return 220;
    case Qt::Key_At: case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Semicolon: case Qt::Key_Plus: return 187;
    case Qt::Key_Colon: case Qt::Key_Asterisk: return 186;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_Backslash: case Qt::Key_Underscore: return 226;
    case Qt::Key_Space: return 32;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Muhenkan: return 29;
    case Qt::Key_Henkan: return 28;
    // All three kana keys Qt may report land on one code.
    case Qt::Key_Hiragana_Katakana: case Qt::Key_Katakana: case Qt::Key_Hiragana: return 242;
    case Qt::Key_Eisu_toggle: case Qt::Key_CapsLock: return 240;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

Qt::Key qtKeyFromVk(int vk) {
  // The inverse of vkFromQtKey's digit and letter ranges; function keys and keys outside the
  // typing area have no case here and give Key_unknown.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return static_cast<Qt::Key>(vk);
  switch (vk) {
    case 32: return Qt::Key_Space;
    // Each symbol code maps back to its unshifted Qt key, so vkFromQtKey(qtKeyFromVk(v)) == v for
    // every code handled in this function.
    case 189: return Qt::Key_Minus;
    case 222: return Qt::Key_AsciiCircum;
    case 220: return Qt::Key_yen;
    case 192: return Qt::Key_At;
    case 219: return Qt::Key_BracketLeft;
    case 187: return Qt::Key_Semicolon;
    case 186: return Qt::Key_Colon;
    case 221: return Qt::Key_BracketRight;
    case 188: return Qt::Key_Comma;
    case 190: return Qt::Key_Period;
    case 191: return Qt::Key_Slash;
    case 226: return Qt::Key_Backslash;
    default: return Qt::Key_unknown;
  }
}

int maskFromModifiers(Qt::KeyboardModifiers m) {
  int mask = 0;
  // Example: Ctrl+Shift gives 1 | 2 = 3; Meta and the keypad modifier are dropped.
  if (m & Qt::ShiftModifier) mask |= 1;
  if (m & Qt::ControlModifier) mask |= 2;
  if (m & Qt::AltModifier) mask |= 4;
  return mask;
}

VirtualKey translateKey(const QKeyEvent* event) {
  VirtualKey k;
  k.mask = maskFromModifiers(event->modifiers());
  // Only the X11/Wayland platforms give evdev-based scan codes.
  const QString platform = QGuiApplication::platformName();
  // The native scan code is trusted only on the xcb platform and on platforms whose name starts
  // with wayland; elsewhere it need not be an evdev code plus 8.
  bool evdevCodes = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  if (evdevCodes && event->nativeScanCode() != 0) k.code = vkFromScanCode(event->nativeScanCode());
  // A scan code that maps to 0, because its key is missing from the table, also falls back to the
  // Qt key.
  if (k.code == 0) k.code = vkFromQtKey(event->key());
  return k;
}

}  // namespace yomi
