#include "main/Startup.h"

#include <system_error>

#include "common/Files.h"

namespace yomi {

namespace fs = std::filesystem;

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
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

CommandLine classifyCommandLine(std::string_view text) {
  std::string s(text);
  if (!s.empty() && s.back() == '"') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
  if (wildcardMatch(s, "*LOG*LOG") || wildcardMatch(s, "*log*log")) return {CommandLineKind::TwoFiles, ""};
  static constexpr const char* kDetailPatterns[] = {
      "*DTLDKHJK.LOG", "*DTLDKNJK.LOG", "*DTLDKTKK.LOG", "*DTLDKTWK.LOG",
      "*DtldKHJK.log", "*DtldKNJK.log", "*DtldKTKK.log", "*DtldKTWK.log"};
  for (const char* p : kDetailPatterns)
    if (wildcardMatch(s, p)) return {CommandLineKind::DetailFile, s};
  return {};
}

}  // namespace yomi
