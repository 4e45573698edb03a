/*
 * Runs one weak-word drill as plain state changes. prepareDrill fills parallel strips with ten
 * copies of the word, reading, pattern, expected key code and Shift flag. startDrill stamps the
 * clock. tickDrill turns elapsed milliseconds into the sinking row's top and stops the drill at
 * the line. drillKey moves KeyPos (and GoPos on pattern "１" cells and separators) until the tenth
 * Space. wordRow and readingRow read the strips from those positions for display. startDrill does
 * nothing until a word has been prepared.
 */
#include "weak/NigateDrill.h"

#include "common/Format.h"
#include "common/KanaKey.h"
#include "common/Utf8.h"
#include "weak/NigateLayout.h"

namespace yomi {

namespace {

constexpr const char* kSeparator = "_";
constexpr const char* kPatternAdvance = "１";

// Only a single character in ァ..ヶ is shifted, by the fixed code-point distance between the two
// kana blocks. Longer cells and other characters pass through unchanged.
std::string shownReading(const std::string& ch, bool blnHiragana) {
  if (!blnHiragana) return ch;
  const std::u32string u = toU32(ch);
  if (u.size() == 1 && u[0] >= U'ァ' && u[0] <= U'ヶ') return fromCodePoint(u[0] - (U'ァ' - U'ぁ'));
  return ch;
}

// Negative or past-the-end positions read as an empty string. Rows past the strip end therefore
// show blanks, and drillKey's end test sees the empty cell after the last separator.
const std::string& cellAt(const std::vector<std::string>& strip, int i) {
  static const std::string empty;
  return (i >= 0 && static_cast<size_t>(i) < strip.size()) ? strip[static_cast<size_t>(i)] : empty;
}

}  // namespace

void clearDrill(NigateDrill& d) { d = NigateDrill{}; }

void prepareDrill(NigateDrill& d, int32_t record, const std::string& goku, const std::string& yomi,
                  const std::string& ptn, float TopSecPerKey, bool blnHiragana) {
  // Resetting first clears running, the positions, BsLock and the old strips, so preparing again
  // while a drill runs stops its clock.
  clearDrill(d);
  d.prepared = true;
  d.record = record;
  const std::vector<std::string> word = utf8Chars(goku);
  const std::vector<std::string> reading = utf8Chars(yomi);
  const std::vector<std::string> pattern = utf8Chars(ptn);
  // R counts UTF-8 characters, not bytes.
  const int R = static_cast<int>(reading.size());
  for (int k = 0; k < kDrillCopies; ++k) {
    d.GokuStrip.insert(d.GokuStrip.end(), word.begin(), word.end());
    d.GokuStrip.emplace_back(kSeparator);
    for (int t = 0; t < R; ++t) {
      const std::string& ch = reading[static_cast<size_t>(t)];
      d.YomiStrip.push_back(shownReading(ch, blnHiragana));
      // A pattern shorter than the reading leaves empty pattern cells, and those never move GoPos.
      d.PtnStrip.push_back(static_cast<size_t>(t) < pattern.size() ? pattern[static_cast<size_t>(t)] : "");
      const std::optional<KanaKey> key = KanaKeyTable(ch);
      // A character the key table lacks gets code 0, the same expected code as a separator.
      d.KeyTbl.push_back(key ? key->code : 0);
      d.ShiftMushi.push_back(key && key->shiftFree);
    }
    d.YomiStrip.emplace_back(kSeparator);
    d.PtnStrip.emplace_back();
    d.KeyTbl.push_back(0);
    d.ShiftMushi.push_back(false);
  }
  // Each copy takes R reading cells plus one separator. For example, R = 4 gives 10 × 5 − 1 = 49,
  // the index of the tenth separator.
  d.LastPos = kDrillCopies * (R + 1) - 1;
  // For example, 0.2 s per key with R = 4 gives 0.2 × 5 × 10 = 10 seconds.
  d.LimitSec = TopSecPerKey * static_cast<float>(R + 1) * static_cast<float>(kDrillCopies);
}

void startDrill(NigateDrill& d, int64_t nowMs) {
  if (!d.prepared) return;
  d.KeyPos = 0;
  d.StartTick = nowMs;
  d.running = true;
}

int restTop(double SizeRatio) { return roundToPixel(kPicture1RestTop * SizeRatio); }

TickResult tickDrill(NigateDrill& d, int64_t nowMs, double SizeRatio) {
  TickResult r;
  if (!d.running) return r;
  const double elapsed = static_cast<double>(nowMs - d.StartTick) / 1000.0;
  // The row sinks 2520 design twips over the limit; a limit of 0 ends at once.
  const double top = d.LimitSec > 0 ? (elapsed / d.LimitSec * kPicture1SinkRange + kPicture1RestTop) * SizeRatio
                                    : kPicture1LineTop * SizeRatio + 1;
  // The 15-twip margin ends the drill just before the row reaches the line, and the top then snaps
  // onto the line. With a 10 s limit at factor 1, this happens once 2505 of the 2520 twips have
  // passed, at about 9.94 s.
  if (top > (kPicture1LineTop - 15) * SizeRatio) {
    r.top = roundToPixel(kPicture1LineTop * SizeRatio);
    r.timeOver = true;
    d.running = false;
  } else {
    r.top = roundToPixel(top);
  }
  return r;
}

DrillKeyResult drillKey(NigateDrill& d, int code, int mask, const DrillOptions& o) {
  DrillKeyResult r;
  // code 0: a key the keyboard map does not know; it never matches the empty
  // key code of a separator.
  if (!d.running || code == 0) return r;
  // In BackSpace mode a miss locks the drill. BackSpace clears the lock and the red, and any other
  // key is refused. The position does not move either way.
  if (o.BackSpaceMode && d.BsLock) {
    if (code == vk::BackSpace) {
      d.BsLock = false;
      d.missShown = false;
      r.outcome = KeyOutcome::Cleared;
    } else {
      r.outcome = KeyOutcome::Locked;
      r.beep = !o.blnOtoNashi;
    }
    return r;
  }
  // Without a lock, BackSpace is ignored rather than counted as a miss.
  if (code == vk::BackSpace) return r;
  const size_t p = static_cast<size_t>(d.KeyPos);
  const int expected = p < d.KeyTbl.size() ? d.KeyTbl[p] : 0;
  if (expected != 0 && keyMatches(expected, p < d.ShiftMushi.size() && d.ShiftMushi[p], code, mask)) {
    // The word row advances only where the pattern marks "１", so one word character can span
    // several reading keys.
    if (cellAt(d.PtnStrip, d.KeyPos) == kPatternAdvance) ++d.GoPos;
    ++d.KeyPos;
    d.missShown = false;
    r.outcome = KeyOutcome::Correct;
    return r;
  }
  // At a separator only Space advances, and it moves both positions past the "_". An empty cell
  // after it means the last copy is done.
  if (cellAt(d.YomiStrip, d.KeyPos) == kSeparator && code == vk::Space) {
    ++d.GoPos;
    ++d.KeyPos;
    d.missShown = false;
    r.outcome = KeyOutcome::Separator;
    if (cellAt(d.YomiStrip, d.KeyPos).empty()) {
      d.running = false;
      r.outcome = KeyOutcome::Mastered;
    }
    return r;
  }
  // Shift pressed alone is ignored, so getting ready for a shifted kana costs no miss.
  if (code == vk::Shift) return r;
  if (o.BackSpaceMode) d.BsLock = true;
  d.missShown = true;
  r.outcome = KeyOutcome::Miss;
  r.beep = !o.blnOtoNashi;
  return r;
}

// Each row starts at its own position, so cell 0 is always the current cell, and a miss reddens
// only that cell.
RowCells wordRow(const NigateDrill& d) {
  RowCells row;
  for (int i = 0; i < kDrillCells; ++i) {
    const std::string& c = cellAt(d.GokuStrip, d.GoPos + i);
    row.text[static_cast<size_t>(i)] = c;
    row.ink[static_cast<size_t>(i)] = c == kSeparator ? DrillInk::ButtonFace : DrillInk::Black;
  }
  if (d.missShown) row.ink[0] = DrillInk::Red;
  return row;
}

RowCells readingRow(const NigateDrill& d) {
  RowCells row;
  for (int i = 0; i < kDrillCells; ++i) {
    const std::string& c = cellAt(d.YomiStrip, d.KeyPos + i);
    row.text[static_cast<size_t>(i)] = c;
    row.ink[static_cast<size_t>(i)] = c == kSeparator ? DrillInk::LightGrey : DrillInk::Kategori;
  }
  if (d.missShown) row.ink[0] = DrillInk::Red;
  return row;
}

// The thresholds are fractions of LastPos. For example, with LastPos 49 and KeyPos 40, 40 is not
// below 34.3 or 39.2 but is below 44.1, so the third message is returned.
std::string drillRating(int KeyPos, int LastPos) {
  const double k = KeyPos, l = LastPos;
  if (k < l * 7 / 10) return "話になりません";
  if (k < l * 8 / 10) return "練習が足りません";
  if (k < l * 9 / 10) return "この調子で練習してください";
  return "もう少しで克服です";
}

std::string limitText(float LimitSec) { return formatSingle(LimitSec, "#0.000"); }

// F1 at SelNo 0 returns 0 when the list has words, selecting the first one. A move past either
// end, or any other key, gives −1; for example, NigateSu 3, SelNo 2 and F2 give −1.
int selectionByKey(int code, int SelNo, int NigateSu) {
  if (code == vk::F1) {
    if (SelNo == 0 && NigateSu > 0) return 0;
    if (SelNo > 0) return SelNo - 1;
  } else if (code == vk::F2) {
    if (SelNo < NigateSu - 1) return SelNo + 1;
  }
  return -1;
}

}  // namespace yomi
