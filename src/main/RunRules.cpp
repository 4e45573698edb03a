// The run's small rules that need no engine state: romaji counts, place
// names, cell alignment, lap and warning texts, the strip's movement, the
// wall clock.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "common/Format.h"
#include "common/Utf8.h"
#include "main/RunEngine.h"

namespace yomi {

namespace {

// Yields the first code point of a UTF-8 string, or 0 when the string is empty or converts to
// nothing; 0 is in none of the sets below, so romajiCount gives 0 for it.
char32_t codePoint(std::string_view s) {
  if (s.empty()) return 0;
  const auto u = toU32(s);
  return u.empty() ? 0 : u[0];
}

bool inSet(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

}  // namespace

int romajiCount(std::string_view chText, std::string_view prevText, std::string_view prev2Text) {
  const char32_t c = codePoint(chText);
  const char32_t p = codePoint(prevText);
  const char32_t p2 = codePoint(prev2Text);
  // afterN sees only hiragana ん, so the hiragana rows add the extra letter only after it, while
  // the katakana rows use afterAnyN and accept either script.
  const bool afterN = p == U'ん';
  const bool afterAnyN = p == U'ん' || p == U'ン';
  if (c == U'_') return 1;
  // Hiragana: the rules look at hiragana only.
  if (inSet(c, U"あいうえお")) return 1 + (afterN ? 1 : 0);
  if (inSet(c, U"かきくけこさしすせそたちつてとはひふへほまみむめもらりるれろわを")) return 2;
  // Example: "な" after "ん" counts 2 + 1 = 3; after any other character it counts 2.
  if (inSet(c, U"なにぬねのやゆよ")) return 2 + (afterN ? 1 : 0);
  if (inSet(c, U"んーっ")) return 1;
  // Voicing marks and small hiragana vowels add no letters of their own.
  if (inSet(c, U"゛゜ぁぃぅぇぉ")) return 0;
  if (inSet(c, U"ゃゅょ")) return (p == U'゛' && p2 == U'し') ? 0 : 1;
  // Katakana: the previous character may be in either script.
  if (inSet(c, U"アイウエオ")) return 1 + (afterAnyN ? 1 : 0);
  if (inSet(c, U"カキクケコサシスセソタチツテトハヒフヘホマミムメモラリルレロワヲ")) return 2;
  if (inSet(c, U"ナニヌネノヤユヨ")) return 2 + (afterAnyN ? 1 : 0);
  if (inSet(c, U"ンッゥ")) return 1;
  if (c == U'ァ') return (p == U'ツ' || p == U'つ') ? 1 : 0;
  if (c == U'ィ') return (p == U'フ' || p == U'ふ') ? 0 : 1;
  // Traced: after "フ" it gives 0 + 1 = 1; after "゛" it gives 1 + 0 = 1; after anything else it
  // gives 2.
  if (c == U'ェ') return ((p == U'フ' || p == U'ふ') ? 0 : 1) + (p == U'゛' ? 0 : 1);
  if (c == U'ォ') return (p == U'ウ' || p == U'う') ? 2 : 0;
  if (inSet(c, U"ャュョ")) return (p == U'゛' && (p2 == U'シ' || p2 == U'し')) ? 0 : 1;
  // Characters in no set, including ASCII other than "_", count 0.
  return 0;
}

bool isChimei(int kategoriNo, int32_t index) {
  // The bounds are strict: index 2805 of category 1 is not a place name but 2806 is; categories 0
  // and 3 never are.
  return (kategoriNo == 1 && index > 2805) || (kategoriNo == 2 && index > 2520);
}

bool kanaCellLeftAligned(std::string_view ch) {
  // Matched as whole strings, so a cell holding more than one character never matches.
  static constexpr std::string_view kLeft[] = {"み", "の", "ぬ", "か", "ふ", "へ", "が", "ぶ", "べ"};
  return std::find(std::begin(kLeft), std::end(kLeft), ch) != std::end(kLeft);
}

std::string lapText(float seconds) { return " " + formatSingle(seconds, "#0.000"); }

std::string missLimitText(int missJougen) {
  if (missJougen >= 99) return "ミスが多過ぎます。始めからやり直してください。";
  if (missJougen <= 0) return "無念！ミスです。全神経を集中してください。";
  return "ミスの上限回数　" + std::to_string(missJougen) + "回を超えました。";
}

StripScroll stripScroll(int gamenSize) {
  static constexpr StripScroll kTable[5] = {{4500, 120}, {4200, 120}, {3735, 105}, {3270, 90}, {3075, 90}};
  // Sizes outside 1..5 are clamped, so 0 reads the size-1 row and 9 the size-5 row.
  return kTable[std::clamp(gamenSize, 1, 5) - 1];
}

int stripTopAfterTick(int top, int gamenSize) {
  const StripScroll sc = stripScroll(gamenSize);
  // Example at size 3: top 3800 becomes 3695, and later ticks leave it there, so the strip can
  // settle below the limit.
  return top > sc.limit ? top - sc.step : top;
}

WallTime wallNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The fraction comes from the same clock reading as t, so seconds and milliseconds belong to one
  // instant.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  WallTime w;
  w.secondsSinceMidnight = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + static_cast<double>(ms) / 1000.0;
  // tm counts years from 1900 and months from 0, hence the offsets.
  w.today = Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  return w;
}

}  // namespace yomi
