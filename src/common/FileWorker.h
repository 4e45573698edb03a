#pragma once
// The whole-file writers' own thread, for the work that nothing reported
// waits for: closing the old versions of replaced files.
#include <vector>

namespace yomi {

// Takes fds over: they are closed soon, on the thread (or at once where there
// is none: at exit, in a forked child).
void handOverToFileWorker(const std::vector<int>& fds);

}  // namespace yomi
