#pragma once
// The application's style.

namespace yomi {

// Sets the application's style: the platform's own, with the icons that are
// dear to make and seldom shown made on first use, and every text of a label,
// button or frame caption fitted to its box (platform/TextFit.h). Call before
// any widget.
void installProgramStyle();

}  // namespace yomi
