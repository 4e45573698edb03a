#pragma once
// The names in a folder: listed in name order, or one found without regard
// to letter case (file names are looked up as the user's system spells them).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

// ASCII letters compared without regard to case.
bool equalNoCaseAscii(std::string_view a, std::string_view b);

// The file in dir whose name equals name without regard to ASCII letter case;
// the exact name wins. Returns dir / name when no such file exists, so callers
// create new files under the program's own spelling.
std::filesystem::path findFileNoCase(const std::filesystem::path& dir, std::string_view name);

// Names (not paths) of the regular files in dir that match, in name order
// with ASCII letter case ignored (the exact spelling breaks ties). A missing
// or unreadable folder gives no names; *listed (when given) tells whether the
// folder could be listed.
[[nodiscard]] std::vector<std::string> listFolder(const std::filesystem::path& dir,
                                                  const std::function<bool(std::string_view name)>& match,
                                                  bool* listed = nullptr);

// Removes the regular files in dir whose names match (never a link or what it
// names), through the folder as it was listed, not by their paths again; a
// dir that is itself a link is left alone. The names removed, in name order.
std::vector<std::string> removeFilesIn(const std::filesystem::path& dir,
                                       const std::function<bool(std::string_view name)>& match);

}  // namespace yomi
