#pragma once
// The start-up steps that need no window: making the record files writable,
// preparing the history and launch-log folders, and reading the command line.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/History.h"
#include "common/LaunchLog.h"

namespace yomi {

// Files made writable at start-up, in order.
inline constexpr std::array<const char*, 18> kStartupWritableFiles{
    "ComQV.ymw",    "TimeKHJK.log", "TimeKTKK.log", "TimeKNJK.log", "TimeKTWK.log", "DtldKHJK.log",
    "DtldKTKK.log", "DtldKNJK.log", "DtldKTWK.log", "BptnKHJK.log", "BptnKTKK.log", "BptnKNJK.log",
    "BptnKTWK.log", "PoorKHJK.log", "PoorKTKK.log", "PoorKNJK.log", "PoorKTWK.log", "pastK.Log"};

inline constexpr const char* kRankingFile = "QVlkg.csv";
inline constexpr const char* kDetailText = "Detail.txt";
inline constexpr const char* kReadMe = "ReadMe.txt";

// Clears the read-only bit of each existing file of the list.
void makeRecordFilesWritable(const std::filesystem::path& folder);

// Removes the temporary files a write leaves when the program ends in the
// middle of it ("<file>.tmp" + six letters or digits), for this program's own
// files only: the record files and the memo in the folder, the day files and
// heavy-user caches of the history folder, the month files of the launch-log
// folder and the reports of the top-99 folder; regular files only, and none
// in a subfolder that is a link (it leads out of the folder). Returns the
// names removed (with their subfolder). Called once the program holds its folder, when no
// write of its own is under way.
std::vector<std::string> removeStaleTempFiles(const std::filesystem::path& folder);
// The same in two steps: the folder's own files, and the history, launch-log
// and top-99 folders (thousands of files in a long-used folder, so start-up
// looks through them once its window is up).
std::vector<std::string> removeStaleRecordTempFiles(const std::filesystem::path& folder);
std::vector<std::string> removeStaleLogTempFiles(const std::filesystem::path& folder);

// The message for a settings file read only up to a damaged line ("" when
// nothing was damaged); backupKept: the old file was kept as the backup (when
// it was not, the damaged file itself is kept: the message says so).
[[nodiscard]] std::string settingsDamagedMessage(int damagedLine, bool backupKept);

// The command line after the program's name, as one text (arguments joined
// by single spaces).
std::string commandLineText(const std::vector<std::string>& arguments);

enum class CommandLineKind { Normal, TwoFiles, DetailFile };
struct CommandLine {
  CommandLineKind kind = CommandLineKind::Normal;
  std::string ReplayFile;  // the detail file for DetailFile, else ""
};
// Quotes around the text are dropped; two names ending in LOG/log give
// TwoFiles ("参照できるファイルはひとつだけです。"); a name ending in one of the
// four detail file names (upper case or as the program spells them) gives
// DetailFile. Letter case counts.
CommandLine classifyCommandLine(std::string_view text);

// Wildcard match with "*" for any text, letter case as written.
bool wildcardMatch(std::string_view text, std::string_view pattern);

}  // namespace yomi
