#pragma once
// The program's message box: the text, an OK button and the program's title.
#include <QString>

class QWidget;

namespace yomi {

// The program's half-width title on every message box.
inline const QString kMessageTitle = QStringLiteral("ﾖﾐｳﾁミナモ");

// Modal message with an OK button. Tests can silence it (platform/TestSeams.h).
void messageBox(QWidget* parent, const QString& text);

// The same text on standard error (UTF-8, one line more), where no one is
// waited for: the exit that a signal began. Recorded as messageBox records it.
void messageOnStandardError(const QString& text);

}  // namespace yomi
