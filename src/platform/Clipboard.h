#pragma once
// The desktop's clipboard.
#include <QString>

namespace yomi {

// Puts text on the clipboard and reads it back; false when it did not stick.
[[nodiscard]] bool setClipboardText(const QString& text);

}  // namespace yomi
