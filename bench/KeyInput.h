#pragma once
// Keys handed to a window as the window system hands them over
// (QWindowSystemInterface, with the native scan codes of the JIS keyboard), so
// shortcut override, event filters, key previews and focus routing all take
// part. Needs Qt6::GuiPrivate.
#include <QGuiApplication>
#include <QKeySequence>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "common/KanaKey.h"
#include "platform/Keys.h"

namespace yomi {

// The key's text as an X server gives it: letters lower case unless Shift is
// held, Enter as CR, none for function and modifier keys.
inline QString keyText(Qt::Key key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return QStringLiteral("\r");
  if (key < Qt::Key_Space || key > Qt::Key_yen) return {};
  QString text(QChar(static_cast<char16_t>(key)));
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !(mods & Qt::ShiftModifier)) text = text.toLower();
  return text;
}

// One press or release of `key` with the modifiers held at that moment (as
// X11 reports them: the state before the event).
// The scan code is the physical key's: `vkCode`'s, or the Qt key's.
inline void sendQtKey(QWindow* window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, int vkCode = 0) {
  const QString text = (mods & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : keyText(key, mods);
  const quint32 scanCode = scanCodeFromVk(vkCode ? vkCode : vkFromQtKey(key));
  QWindowSystemInterface::handleExtendedKeyEvent(window, type, key, mods, scanCode, text.isEmpty() ? 0u : text.at(0).unicode(),
                                                 (mods & Qt::ShiftModifier) ? 1u : 0u, text);
}

// A virtual-key code of the run (vk::Shift, vk::Enter, a kana key) with or
// without Shift held.
inline void sendVk(QWindow* window, QEvent::Type type, int vkCode, bool shift) {
  const Qt::Key key = vkCode == vk::Shift ? Qt::Key_Shift : vkCode == vk::Enter ? Qt::Key_Return : qtKeyFromVk(vkCode);
  sendQtKey(window, type, key, shift ? Qt::ShiftModifier : Qt::NoModifier, vkCode);
}

// A whole key combination (Ctrl+F7): the modifier keys go down in turn, the
// key is pressed and released, the modifiers come up. `beforeKey`, when set,
// runs just before the key itself is pressed.
template <class BeforeKey>
void sendCombination(QWindow* window, QKeyCombination combination, BeforeKey beforeKey) {
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  const std::pair<Qt::KeyboardModifier, Qt::Key> order[] = {
      {Qt::ControlModifier, Qt::Key_Control}, {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::AltModifier, Qt::Key_Alt}};
  Qt::KeyboardModifiers held;
  for (auto [m, k] : order)
    if (mods & m) {
      sendQtKey(window, QEvent::KeyPress, k, held);
      held |= m;
    }
  beforeKey();
  sendQtKey(window, QEvent::KeyPress, combination.key(), held);
  sendQtKey(window, QEvent::KeyRelease, combination.key(), held);
  for (auto it = std::rbegin(order); it != std::rend(order); ++it)
    if (held & it->first) {
      held &= ~it->first;
      sendQtKey(window, QEvent::KeyRelease, it->second, held | it->first);
    }
}

}  // namespace yomi
