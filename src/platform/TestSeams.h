#pragma once
// Where tests stand in for the desktop: one seam per service. The program
// itself never sets them.
#include <QString>
#include <functional>

namespace yomi {

// Message boxes: while silent, messageBox only records its text. The last
// text is recorded either way.
void setMessageBoxesSilent(bool silent);
QString lastMessage();

// Opening files and addresses: while set, what openWithDefault would hand the
// desktop (an address as given, an existing file's absolute path) goes to
// `seam` instead, whose answer is the result. A null function restores the
// desktop.
void setDesktopOpenSeam(std::function<bool(const QString&)> seam);

// The clipboard: while set, setClipboardText hands its text to `seam`, whose
// answer is the result. A null function restores the clipboard.
void setClipboardSeam(std::function<bool(const QString&)> seam);

}  // namespace yomi
