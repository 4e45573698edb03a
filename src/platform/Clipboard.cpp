/*
 * Sets clipboard text through a replaceable seam; while one is installed, its result is returned
 * and the desktop clipboard is left untouched.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/TestSeams.h"

namespace yomi {

namespace {
std::function<bool(const QString&)>& clipboardSeam() {
  static std::function<bool(const QString&)> seam;
  return seam;
}
}  // namespace

void setClipboardSeam(std::function<bool(const QString&)> seam) { clipboardSeam() = std::move(seam); }

bool setClipboardText(const QString& text) {
  if (clipboardSeam()) return clipboardSeam()(text);
  QClipboard* cb = QGuiApplication::clipboard();
  if (!cb) return false;
  cb->setText(text);
  // Reading the text back tells whether the set took hold.
  return cb->text() == text;
}

}  // namespace yomi
