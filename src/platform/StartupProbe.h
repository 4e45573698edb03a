#pragma once
// The start-up probe: the first painted frame at READY, reported.
#include <functional>

class QWidget;

namespace yomi {

// Calls `done` once, from the event loop, after the first frame of `window`
// has been painted and handed to the screen (the paint and its flush are
// over by then). The start-up probe and its benchmark use it.
void onFirstFrame(QWidget* window, std::function<void()> done);
// YOMI_STARTUP_PROBE is set to a value other than 0: the program reports its
// first painted frame at READY on stdout and ends without its exit steps.
[[nodiscard]] bool startupProbeRequested();

}  // namespace yomi
