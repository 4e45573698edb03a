/*
 * Turns the four categories' time tables into the values of a record entry, then writes them out
 * as the form's preview and as the clipboard text with its check number. entryValues must run
 * first: previewText, entryText and checkNumberText only read what it stored. The handle name and
 * address checks guard what goes into the text, and parseEntryConfig keeps an entry.ini value only
 * when its check passes.
 */
#include "ranking/Entry.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/Level.h"
#include "common/Messages.h"
#include "common/Points.h"
#include "common/TextLines.h"
#include "common/Utf8.h"

namespace yomi {

namespace {

// Times that fail isRunTime or exceed 256 become 256, so such a category later scores zero points
// (256000 - 1000 x 256) and adds nothing to the check number's time sum.
float clamp256(float t) { return isRunTime(t) && t <= 256.0f ? t : 256.0f; }

// Gives 0..99 even for negative x: -7 % 100 is -7 in C++, plus 100 and mod again gives 93.
int mod100(int64_t x) { return static_cast<int>(((x % 100) + 100) % 100); }

// Index 1 when koushin is set, 0 otherwise, as entryText picks it.
const char* const kBanner[2] = {"------------　<　新規参加　>  ------------", "------------　<　記録更新　>  ------------"};
const char* const kCategoryLabel[4] = {"◇基本常用語 : ", "◇カタカナ語 : ", "◇漢　字 : ", "◇慣用句・ことわざ : "};

// Lines 3..8 of the preview, 4..9 of the entry text.
std::string recordLines(const EntryValues& v, const char* eol) {
  std::string s = std::string("【ヨミウチミナモ】ver2.2.2") + eol;
  s += "★総合ポイント : " + std::to_string(v.SougouPoint) + " ☆総合レベル : " + v.SougouLevel + eol;
  for (size_t k = 0; k < 4; ++k) s += kCategoryLabel[k] + v.EntryTimeText[k] + "秒 " + v.EntryLevel[k] + eol;
  return s;
}

}  // namespace

// A fixed permutation of 0..99 (37 is prime to 100). Changing it changes
// every check number ever issued.
int CheckNoTable(int index) { return (mod100(index) * 37 + 11) % 100; }

EntryValues entryValues(const std::array<TimeTable, 4>& tables) {
  EntryValues v;
  std::array<float, 4> raw{};
  for (size_t k = 0; k < 4; ++k) {
    const TimeTable& t = tables[k];
    // Row 0 holds the best time and its date; the marker row gives TopMark and the best normalised
    // row gives SeikiTime.
    raw[k] = t[0].Total;
    v.TopMark[k] = t[RowFirstMarker].Miss;
    const TimeRec& norm = t[RowBestNorm];
    // Scales the row's Total from its own Miss count to kSeikiKeystrokes: 60 s over 300 keystrokes
    // gives 60 x 400 / 300 = 80 s; with fewer than one keystroke the time is 0.
    v.SeikiTime[k] = norm.Miss >= 1 ? norm.Total * kSeikiKeystrokes / static_cast<float>(norm.Miss) : 0.0f;
    // Three cut-offs differ: a level needs a time under 999, a time text one of at most 998, and
    // the overall level all four times at most 999.
    const bool timed = isRunTime(raw[k]) && raw[k] < 999.0f;
    v.EntryLevel[k] = timed ? GetLevel(raw[k]).LevelStr : "-";
    v.EntryDate[k] = t[0].Tasseibi;
    v.EntryTimeText[k] = isRunTime(raw[k]) && raw[k] <= 998.0f ? formatSingle(raw[k], "#0.000") : "- ";
    // hasRecord follows the time text, so a category counts only when its time is shown.
    if (v.EntryTimeText[k] != "- ") v.hasRecord = true;
  }
  bool allTimed = true;
  for (float t : raw) allTimed = allTimed && isRunTime(t) && t <= 999.0f;
  v.SougouLevel = allTimed ? GetLevel(overallMeanTime(raw)).LevelStr : "-";

  double sum = 0;
  for (size_t k = 0; k < 4; ++k) {
    v.EntryTime[k] = clamp256(raw[k]);
    v.SeikiTime[k] = clamp256(v.SeikiTime[k]);
    // Each category scores 256000 less a thousand per second, the first one counting twice: times
    // 20, 30, 40, 50 give 2 x 236000 + 226000 + 216000 + 206000 = 1120000.
    const double p = 256000.0 - 1000.0 * static_cast<double>(v.EntryTime[k]);
    sum += k == 0 ? 2 * p : p;
  }
  v.SougouPoint = CLng(sum);
  v.SeikiPoint = totalPoints(v.SeikiTime);
  v.TasseiBi = *std::max_element(v.EntryDate.begin(), v.EntryDate.end());

  // The check number: indices from the points, from the time sum (two rules)
  // and from the normalised points, each through the table; the first-place
  // markers are mixed into parts 2 and 3.
  float timeSum = 0;
  // Clamped times add nothing: 12.345, 256, 256, 256 sum to 12.345, rounded to 12345 ms.
  for (float t : v.EntryTime) timeSum += t == 256.0f ? 0.0f : t;
  const int64_t ms = static_cast<int64_t>(std::llround(static_cast<double>(timeSum * 1000.0f)));
  // From 12345 ms, b = 45 and c = 123 mod 100 = 23, so the time sum feeds two parts: its last two
  // digits and the two before them.
  const int a = mod100(v.SougouPoint), b = mod100(ms), c = mod100(ms / 100), d = mod100(v.SeikiPoint);
  // For a = 45 the table gives (45 x 37 + 11) % 100 = 1676 % 100 = 76.
  v.CheckNo[0] = CheckNoTable(a);
  // The 64-bit sum keeps the weighted 32-bit markers from overflowing before mod100 brings the
  // result back to 0..99.
  v.CheckNo[1] = mod100(int64_t{CheckNoTable(b)} + 3 * int64_t{v.TopMark[2]} + 7 * int64_t{v.TopMark[3]});
  v.CheckNo[2] = mod100(int64_t{CheckNoTable(c)} + 5 * int64_t{v.TopMark[0]} + 11 * int64_t{v.TopMark[1]});
  v.CheckNo[3] = CheckNoTable(d);
  return v;
}

std::string checkNumberText(const EntryValues& v) {
  // Only CheckNo4 is padded, so the text runs from 5 to 8 digits: 7, 76, 3, 12 give "07" "76" "3"
  // "12", that is 0776312.
  return formatNumber(v.CheckNo[3], "00") + std::to_string(v.CheckNo[0]) + std::to_string(v.CheckNo[1]) +
         std::to_string(v.CheckNo[2]);
}

std::string previewText(const EntryValues& v, const std::string& handleName) {
  // Without any record the preview is this single message, whatever the handle name.
  if (!v.hasRecord) return "記録がありません。";
  return "◆掲載名（ハンドルネーム）: " + handleName + "\r\n\r\n" + recordLines(v, "\r\n") + "◆達成日 : " + v.TasseiBi +
         " ◆チェックNO.XXXXXX\r\n";
}

std::string entryText(const EntryValues& v, const std::string& handleName, bool koushin, bool manualMailer,
                      const std::string& entryAddress) {
  const std::string banner = kBanner[koushin ? 1 : 0];
  // The name line here has two spaces after the colon where the preview has one; the text ends
  // with the banner and no line break unless the address line follows.
  std::string s = banner + "\r\n◆掲載名（ハンドルネーム） :  " + handleName + "\r\n\r\n" + recordLines(v, "\r\n");
  s += "◆達成日 : " + v.TasseiBi + " ◆チェックNO." + checkNumberText(v) + "\r\n";
  s += "※チェックNO．は記録の認証に使用します。\r\n" + banner;
  if (manualMailer) s += "\r\n送付先 Address : " + entryAddress;
  return s;
}

std::string handleNameProblem(const std::string& name) {
  // Walks whole UTF-8 characters, so a multibyte character is tested as one; quote, comma, C0
  // control bytes and DEL are refused, and control characters are named in the message rather than
  // shown.
  for (const std::string& ch : utf8Chars(name)) {
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    if (ch == "\"" || ch == "," || (ch.size() == 1 && (c < 0x20 || c == 0x7F)))
      return std::string(kMsgHandleNameBadChar) + "「" + (c < 0x20 || c == 0x7F ? std::string("制御文字") : ch) + "」";
    // Any other character must be encodable in CP932; the first one that is not is quoted in the
    // message.
    if (!isCp932Encodable(ch)) return std::string(kMsgHandleNameBadChar) + "「" + ch + "」";
  }
  // An empty result means the name is accepted; an empty name passes here, and Label1_Click
  // refuses it before calling this.
  return "";
}

bool isPlainMailAddress(std::string_view s) {
  const size_t at = s.find('@');
  // Exactly one @ with at least one character on each side: a@b goes on, while @b, a@ and a@b@c
  // fail.
  if (at == std::string_view::npos || at == 0 || at + 1 >= s.size() || s.find('@', at + 1) != std::string_view::npos)
    return false;
  const std::string_view local = s.substr(0, at), domain = s.substr(at + 1);
  for (char c : local) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view(".!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
  // The domain needs a dot, none at either end or doubled, and no leading hyphen: user@example
  // fails for lack of a dot.
  if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string_view::npos || domain.front() == '-')
    return false;
  for (char c : domain) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool isWebAddress(std::string_view s) {
  size_t rest = 0;
  if (s.rfind("https://", 0) == 0)
    rest = 8;
  else if (s.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (s.size() <= rest || s[rest] == '/') return false;
  // Every byte, scheme included, is checked: any space, control or non-ASCII byte, quote, angle
  // bracket, backslash or backtick refuses the address.
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  }
  return true;
}

EntryConfig parseEntryConfig(std::string_view text) {
  EntryConfig c;
  for (std::string_view line : splitLines(text)) {
    const size_t eq = line.find('=');
    // Lines without = are skipped; a line splits at its first =, so a value may itself hold =.
    if (eq == std::string_view::npos) continue;
    const auto trim = [](std::string_view x) {
      while (!x.empty() && (x.front() == ' ' || x.front() == '\t')) x.remove_prefix(1);
      while (!x.empty() && (x.back() == ' ' || x.back() == '\t' || x.back() == '\r')) x.remove_suffix(1);
      return x;
    };
    const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    // An invalid value leaves the field as it was, and a later valid line for the same key
    // replaces an earlier one.
    if (key == "EntryAddress" && isPlainMailAddress(value)) c.entryAddress = value;
    if (key == "EntryPage" && isWebAddress(value)) c.entryPage = value;
    if (key == "RankingSite" && isWebAddress(value)) c.rankingSite = value;
  }
  return c;
}

EntryConfig loadEntryConfig(const std::filesystem::path& folder) {
  return parseEntryConfig(readWholeFile(findFileNoCase(folder, kEntryConfigFile)));
}

}  // namespace yomi
