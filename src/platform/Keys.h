#pragma once
// Key events to the virtual-key codes and modifier mask the run judges.
//
// Keys are mapped by physical position on the JIS 106/109 keyboard (the native
// scan code: evdev code + 8 under X11 and Wayland), so the kana layout works
// whatever keyboard layout is active; events without a scan code (synthetic
// ones) fall back to the Qt key.
#include <QKeyEvent>

namespace yomi {

struct VirtualKey {
  int code = 0;  // 0: a key the program does not know
  int mask = 0;  // 1 Shift, 2 Ctrl, 4 Alt
};

int vkFromScanCode(quint32 nativeScanCode);
// The native scan code (evdev code + 8) of the physical key of a virtual-key
// code; 0 when no key of the JIS keyboard gives it.
quint32 scanCodeFromVk(int vk);
int vkFromQtKey(int qtKey);
// The unshifted Qt key that a JIS kana-keyboard key (or Space) maps back from:
// the inverse of vkFromQtKey for the keys a run types; Qt::Key_unknown else.
Qt::Key qtKeyFromVk(int vk);
int maskFromModifiers(Qt::KeyboardModifiers modifiers);
VirtualKey translateKey(const QKeyEvent* event);

}  // namespace yomi
