#include "platform/MessageBox.h"

#include <QMessageBox>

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

void setMessageBoxesSilent(bool silent) { g_silent = silent; }
QString lastMessage() { return g_lastMessage; }

}  // namespace yomi
