#pragma once
// Names of files in the program folder kept by the secondary windows, which
// start-up also looks after (their stale temporaries).
#include <string_view>

namespace yomi {

// The score memo, appended by the ranking window.
inline constexpr const char* kMemoFileName = "QVmemo.txt";

// A heavy-user cache of the category: "yymmdd" + digit + ".ymw" (any letter
// case of the extension).
[[nodiscard]] bool isHeavyCacheName(std::string_view name, int kategoriNo);

}  // namespace yomi
