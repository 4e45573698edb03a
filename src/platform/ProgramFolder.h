#pragma once
// Where the program keeps its files, and where the files it ships with lie.
#include <filesystem>

namespace yomi {

// The folder that holds every file of the program:
// $XDG_DATA_HOME/yomiuchi-minamo (default ~/.local/share/yomiuchi-minamo),
// created when missing. YOMI_HOME overrides it (tests).
std::filesystem::path programFolder();
// The folder of the executable, where files that ship with the program lie.
std::filesystem::path installFolder();

}  // namespace yomi
