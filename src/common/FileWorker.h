#pragma once
// The whole-file writers' own thread, for the work that nothing reported
// waits for: closing the old versions of replaced files, and making nameless
// files ready for the next batch's temporaries.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace yomi {

// Takes fds over (they are closed soon, there or at once) and makes ready up
// to `count` nameless files in each folder of `wanted`.
void handOverToFileWorker(const std::vector<int>& fds, const std::vector<std::pair<std::string, size_t>>& wanted);

// A nameless file made ready in dir (write-only, no data), or -1.
[[nodiscard]] int takePreparedTemporary(const std::string& dir);

}  // namespace yomi
