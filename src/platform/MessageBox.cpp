/*
 * Shows the program's messages in a box or prints them to standard error, and records the last one
 * in either case, so tests can silence the boxes and still read what would have been shown.
 */
#include "platform/MessageBox.h"

#include <QByteArray>
#include <QMessageBox>
#include <cstdio>

#include "platform/TestSeams.h"

namespace yomi {

namespace {
bool g_silent = false;
QString g_lastMessage;
}  // namespace

void messageBox(QWidget* parent, const QString& text) {
  g_lastMessage = text;
  if (g_silent) return;
  QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

void messageOnStandardError(const QString& text) {
  g_lastMessage = text;
  const QByteArray line = text.toUtf8() + '\n';
  // Written and flushed at once, because the process may already be ending.
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  std::fflush(stderr);
}

void setMessageBoxesSilent(bool silent) { g_silent = silent; }
QString lastMessage() { return g_lastMessage; }

}  // namespace yomi
