/*
 * Start-up housekeeping that needs no window: clearing the read-only bit of the record files,
 * deleting the temporary files an interrupted write left in the program folder and in its history,
 * launch-log and top-99 subfolders, wording the settings-damage message, and sorting the command
 * line into a kind. Every removal pass goes through one helper that cuts the temporary tail off
 * each name and asks a per-folder test whether the rest is one of the program's own files;
 * removeStaleTempFiles runs the record pass first, then the log pass.
 */
#include "main/Startup.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "common/FolderList.h"
#include "common/Messages.h"
#include "common/ProgramFiles.h"
#include "common/Kategori.h"
#include "common/Settings.h"
#include "common/TempFiles.h"
#include "common/Writable.h"
#include "main/Top99.h"

namespace yomi {

namespace fs = std::filesystem;

namespace {
// Removes the temporary files in dir ("<name>.tmp" + six letters or digits)
// of the file names `own` accepts; `prefix` goes before the names reported.
// A dir that is a link leads out of the program folder: nothing is removed
// there.
void removeTempFilesOf(const fs::path& dir, const std::function<bool(std::string_view)>& own,
                       const fs::path& prefix, std::vector<std::string>& removed) {
  // The characters a temporary name adds after the file it was made for; a name no longer than
  // this has no base and is never removed.
  constexpr size_t tail = kTempInfix.size() + kTempSuffixLength;
  for (const std::string& name : removeFilesIn(dir, [&own](std::string_view name) {
         if (name.size() <= tail) return false;
         // E.g. "ComQV.ymw" followed by the tail gives the base "ComQV.ymw"; isTempFileName then
         // checks the tail itself against that base.
         const std::string_view base = name.substr(0, name.size() - tail);
         return own(base) && isTempFileName(name, base);
       }))
    removed.push_back((prefix / name).string());
}
}  // namespace

std::vector<std::string> removeStaleRecordTempFiles(const fs::path& folder) {
  auto isOneOf = [](std::string_view base, auto names) {
    return std::any_of(names.begin(), names.end(), [base](std::string_view n) { return equalNoCaseAscii(base, n); });
  };
  constexpr std::array<const char*, 3> others{kDetailText, kRankingFile, kMemoFileName};
  // The copies of the settings and record files that were damaged
  // ("ComQV.ymw.bak", "TimeKHJK.log.bak", ...) are written the same way.
  constexpr std::string_view bak = ".bak";
  std::vector<std::string> removed;
  removeTempFilesOf(
      folder,
      [&](std::string_view base) {
        // A ".bak" base counts only when what precedes it is on the start-up list:
        // "TimeKHJK.log.bak" qualifies, a ".bak" of the memo file does not.
        if (base.size() > bak.size() && base.substr(base.size() - bak.size()) == bak)
          return isOneOf(base.substr(0, base.size() - bak.size()), kStartupWritableFiles);
        return isOneOf(base, kStartupWritableFiles) || isOneOf(base, others);
      },
      {}, removed);
  return removed;
}

std::vector<std::string> removeStaleLogTempFiles(const fs::path& folder) {
  // A new day or month file is made through a temporary file too, and the
  // heavy-user caches and the top-99 reports are written whole.
  std::vector<std::string> removed;
  const auto historyFile = [](std::string_view base) {
    if (isDayFileName(base)) return true;
    for (int k = 0; k < kKategoriCount; ++k)
      if (isHeavyCacheName(base, k)) return true;
    return false;
  };
  // The subfolder is found in whatever letter case it has on disk, while the reported names carry
  // the constant's spelling as their prefix.
  const auto subfolder = [&folder](const char* name, const std::function<bool(std::string_view)>& own,
                                   std::vector<std::string>& out) {
    removeTempFilesOf(findFileNoCase(folder, name), own, name, out);
  };
  subfolder(kHistoryFolder, historyFile, removed);
  subfolder(kLaunchLogFolder, isMonthFileName, removed);
  subfolder(kTop99Folder, isTop99FileName, removed);
  return removed;
}

std::vector<std::string> removeStaleTempFiles(const fs::path& folder) {
  std::vector<std::string> removed = removeStaleRecordTempFiles(folder);
  for (std::string& name : removeStaleLogTempFiles(folder)) removed.push_back(std::move(name));
  return removed;
}

std::string settingsDamagedMessage(int damagedLine, bool backupKept) {
  if (damagedLine <= 0) return {};
  std::string text = replaceArg(kMsgSettingsDamaged, std::to_string(damagedLine));
  text += "\n" + (backupKept ? replaceArg(kMsgBackupKept, kSettingsBackupFile) : std::string(kMsgSettingsBackupFailed));
  return text;
}

void makeRecordFilesWritable(const fs::path& folder) {
  for (const char* name : kStartupWritableFiles) clearReadOnly(findFileNoCase(folder, name));
}

std::string commandLineText(const std::vector<std::string>& arguments) {
  std::string text;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) text += ' ';
    text += arguments[i];
  }
  return text;
}

bool wildcardMatch(std::string_view text, std::string_view pattern) {
  // Greedy match with backtracking to the last "*".
  size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // A mismatch after a '*' lets that star swallow one more character and retries the pattern
      // from just after it: "aLOG" against "*LOG" fails at 'a', then matches from t = 1.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the end of the pattern match nothing, so "abc" matches "abc*".
  return p == pattern.size();
}

CommandLine classifyCommandLine(std::string_view text) {
  std::string s(text);
  // A text ending in '"' loses its first and last characters; a lone '"' becomes empty.
  if (!s.empty() && s.back() == '"') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
  // Each pattern keeps one letter case throughout, so "a.LOG b.log" matches neither and falls
  // through to the detail checks.
  if (wildcardMatch(s, "*LOG*LOG") || wildcardMatch(s, "*log*log")) return {CommandLineKind::TwoFiles, ""};
  static constexpr const char* kDetailPatterns[] = {
      "*DTLDKHJK.LOG", "*DTLDKNJK.LOG", "*DTLDKTKK.LOG", "*DTLDKTWK.LOG",
      "*DtldKHJK.log", "*DtldKNJK.log", "*DtldKTKK.log", "*DtldKTWK.log"};
  for (const char* p : kDetailPatterns)
    if (wildcardMatch(s, p)) return {CommandLineKind::DetailFile, s};
  return {};
}

}  // namespace yomi
