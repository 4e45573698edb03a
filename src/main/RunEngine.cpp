/*
 * Drives one typing run from READY through the countdown and the key judging to its result, and
 * keeps the cell inks, bold and hidden flags and lamps the window draws. ready draws words until a
 * layout fills RunKeys reading positions, countdownTick switches to running through go, clockTick
 * and lampTick follow elapsed time, and judgeKey advances the reading position YomiPos and the
 * text cell TextPos, closing laps through tail; finishRun sums the laps and checks the wall clock.
 * Each key step both changes m_cells and appends a matching Effect to the KeyResult, so the window
 * can apply just what changed. m_phase gates most entry points, which do nothing outside their
 * phase.
 */
#include "main/RunEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "common/Format.h"
#include "common/KanaKey.h"
#include "common/Utf8.h"
#include "main/DetailText.h"

namespace yomi {

namespace {

// Katakana to hiragana ("ヲ" to "を", small to small); anything else unchanged.
std::string foldToHiragana(const std::string& ch) {
  // An empty string gives code 0, outside the range, and is returned unchanged.
  const auto u = toU32(ch);
  const char32_t c = u.empty() ? 0 : u[0];
  // Katakana U+30A1..U+30F6 sit 0x60 above the hiragana of the same sound, so small kana stay
  // small and ヵ/ヶ map to ゕ/ゖ.
  if (c >= U'ァ' && c <= U'ヶ') return fromCodePoint(c - 0x60);
  return ch;
}

// Cells of the rows of laps 5..7 that the flowing strip covers (columns 7..30),
// and the same columns of laps 2..4, which it covers in the second half.
constexpr int kSecondHalfCovered[3] = {147, 182, 217};
constexpr int kFirstHalfCovered[3] = {42, 77, 112};
constexpr int kCoveredWidth = 24;

}  // namespace

// The same seed draws the same word sequence; the engine starts at READY.
RunEngine::RunEngine(uint64_t seed) : m_rng(seed) { resetToReady(); }

void RunEngine::resetToReady() {
  auto& r = m_run;
  for (auto& s : r.TextMoji) s.clear();
  for (auto& s : r.strMoji) s.clear();
  for (auto& s : r.strKeyPtn) s.clear();
  r.MissFlag.fill(false);
  r.KeyCodeTbl.fill(0);
  r.ShiftFree.fill(false);
  r.TextPos = 0;
  r.Konkai.Lap.fill(0);  // total, misses and date stay: the record chain reads them after the reset
  r.MissSu = 0;
  r.BSMachi = false;
  r.RomajiSu = 0;
  r.RomajiSu280 = 0;
  r.KeikaByou = 0;
  m_cells.mojiInk.fill(Ink::Kategori);
  m_cells.mojiBold.fill(false);
  m_cells.mojiHidden.fill(false);
  m_cells.kanaInk.fill(Ink::WindowBackground);
  m_cells.lamps.fill(Ink::ButtonFace);
  m_lapClosed.fill(false);
  m_lamps = false;
  m_phase = RunPhase::Ready;
}

namespace {
int32_t listSize(const WordList& list) {
  int32_t n = 0;
  // One past the largest last index over all parts, so parts need not be in order.
  for (int i = 0; i < list.partCount; ++i) n = std::max(n, list.parts[i].last + 1);
  return n;
}
}  // namespace

bool RunEngine::layoutAttempt(const WordList* lists, const RunOptions& opt) {
  auto& r = m_run;
  const int kat = opt.KategoriNo;
  // Without lists the category's own count from GokuSu is used; an empty list makes the attempt
  // fail at once.
  const int32_t n = lists ? listSize(lists[kat]) : GokuSu(kat);
  if (n <= 0) return false;
  // Each attempt starts from cleared tables, so an accepted layout carries
  // nothing of a rejected one.
  r.ChimeiFlag.fill(false);
  r.KeyCodeTbl.fill(0);
  r.ShiftFree.fill(false);
  for (auto& s : r.TextMoji) s.clear();
  for (auto& s : r.strMoji) s.clear();
  for (auto& s : r.strKeyPtn) s.clear();
  r.GoNoTbl.fill(0);
  r.RomajiSu = 0;
  r.RomajiSu280 = 0;

  GokuEntry entry;  // a failed lookup leaves the previous entry, as the lookup promises
  size_t t = 0;
  size_t y = 0;
  bool filled = false;
  // Draws at most MaxWords words, stopping once the reading fills RunKeys positions; t indexes the
  // text grid and y the reading.
  for (int s = 0; s < MaxWords && !filled; ++s) {
    auto draw = [&] {
      // The top 53 bits scaled by 2^-53 give a double in [0, 1); multiplied by n and truncated, an
      // index in 0..n-1. Example: n = 3500 and fraction 0.5 give 1750.
      const double fraction = static_cast<double>(m_rng() >> 11) * 0x1.0p-53;  // [0, 1)
      return static_cast<int32_t>(fraction * n);
    };
    int32_t c = draw();
    // The index drawn just before is drawn once more; the second draw stands.
    if (c == m_lastIndex) {
      // m_lastIndex keeps its value on the redraw, so the next word is still compared with the
      // same index.
      c = draw();
    } else {
      m_lastIndex = c;
    }
    r.GokuIdx[static_cast<size_t>(s)] = c;
    // A miss keeps the previous entry (see `entry` above).
    if (lists) {
      (void)GokuShutoku(lists, kat, c, entry);
    } else {
      (void)GokuShutoku(kat, c, entry);
    }
    r.GokuTbl[static_cast<size_t>(s)] = entry.strGoku;
    const bool chimei = isChimei(kat, c);
    for (auto& ch : utf8Chars(entry.strGoku)) {
      if (t >= r.TextMoji.size() - 1) return false;  // far beyond the grid: cannot be accepted
      if (t < r.ChimeiFlag.size()) r.ChimeiFlag[t] = chimei;
      r.TextMoji[t++] = std::move(ch);
    }
    // The word's text ends with a "_" gap cell, never coloured as a place name.
    if (t < r.ChimeiFlag.size()) r.ChimeiFlag[t] = false;
    r.TextMoji[t++] = "_";

    const auto yomi = utf8Chars(entry.strYomi);
    const auto ptn = utf8Chars(entry.strPtn);
    // One reading position per character; strKeyPtn takes the pattern character at the same index,
    // or "" when the pattern is shorter.
    for (size_t k = 0; k < yomi.size(); ++k) {
      if (y >= r.KeyCodeTbl.size() - 1) return false;  // a reading longer than any in the lists
      const std::string& ch = yomi[k];
      r.strMoji[y] = ch;
      r.strKeyPtn[y] = k < ptn.size() ? ptn[k] : "";
      r.GoNoTbl[y] = s;
      // A character without a key keeps code 0, which judgeKey never matches.
      if (auto key = KanaKeyTable(ch)) {
        r.KeyCodeTbl[y] = key->code;
        r.ShiftFree[y] = key->shiftFree;
      }
      // Folding comes after the key lookup, so the key is taken from the character as listed.
      if (opt.blnHiragana) r.strMoji[y] = foldToHiragana(ch);
      // The character counts as read; the characters before it as laid out.
      r.RomajiSu += romajiCount(ch, y >= 1 ? r.strMoji[y - 1] : std::string_view{},
                                y >= 2 ? r.strMoji[y - 2] : std::string_view{});
      // RomajiSu280 is fixed when position RunKeys - 1 is written, so keys laid out after the run
      // do not count.
      if (y == RunKeys - 1) r.RomajiSu280 = r.RomajiSu;
      ++y;
    }
    // Each word is followed by a separator position worth one key, the Space.
    r.GoNoTbl[y] = SeparatorWord;
    r.RomajiSu += 1;
    if (y == RunKeys - 1) r.RomajiSu280 = r.RomajiSu;
    r.strMoji[y] = "_";
    ++y;
    filled = y >= static_cast<size_t>(RunKeys);
  }
  // Only a layout that fills all 280 positions, fits the text grid and ends on
  // a kana is accepted.
  return filled && r.TextMoji[TextCells].empty() && r.strMoji[RunKeys - 1] != "_";
}

ReadyResult RunEngine::ready(const WordList* lists, const RunOptions& opt, ClockMs now) {
  ReadyResult res;
  if (m_phase != RunPhase::Ready) return res;
  m_run.YomiPos = 0;
  // The countdown is clamped to 1..4 seconds: 7 becomes 4 and 0 becomes 1.
  m_run.intCountDown = static_cast<uint8_t>(std::clamp(opt.intCountDown, 1, 4));
  // The repeat check starts fresh for each READY.
  m_lastIndex = 10000;
  // Each of up to 1001 attempts clears its own tables, so a rejected layout leaves nothing behind.
  for (int attempt = 1; attempt <= 1001; ++attempt) {
    res.attempts = attempt;
    if (layoutAttempt(lists, opt)) {
      m_phase = RunPhase::Countdown;
      m_run.ReadyJikoku = now;
      res.accepted = true;
      return res;
    }
  }
  // Nothing usable could be drawn (a list without usable entries): stay at
  // READY with everything enabled instead of hanging in a half-started run.
  resetToReady();
  res.message = kLayoutFailedText;
  return res;
}

int RunEngine::reachedCells() const {
  int c = 0;
  for (int j = 0; j < RunKeys; ++j) {
    const auto ju = static_cast<size_t>(j);
    // A position with pattern "１" completes a text cell and a separator completes its gap cell, so
    // this counts the text cells the run reaches.
    if (m_run.strKeyPtn[ju] == "１" || m_run.strMoji[ju] == "_") ++c;
  }
  if (m_run.strKeyPtn[RunKeys - 1] == "０") ++c;  // the last character is cut off but reached
  return c;
}

CountdownResult RunEngine::countdownTick(ClockMs now, double timeOfDay, const RunOptions& opt) {
  CountdownResult res;
  if (m_phase != RunPhase::Countdown) return res;
  // Overwritten on every tick, so it ends as the time of the tick that starts the run.
  m_run.KaishiJikoku = now;
  m_run.KaishiTimer = static_cast<float>(timeOfDay);
  // Example: a countdown of 3 ticked 1.2 s after READY gives floor(1.8) = 1; from 3.0 s on it is 0
  // and the run starts.
  const double n = std::floor(m_run.intCountDown - static_cast<double>(now - m_run.ReadyJikoku) / 1000.0);
  if (n <= 0) {
    go(now, opt);
    res.show = true;
    res.value = 0;
    res.go = true;
    res.label3 = " GO!";
    res.label3Red = true;
    res.bigCaption = "";
    res.guide = opt.blnKeyGuid && !opt.blnMissGuide;
  } else if (n <= 3) {
    static constexpr const char* kCaptions[4] = {"", "     1", "   2", " 3"};
    res.show = true;
    res.value = static_cast<int>(n);
    res.label3 = kCaptions[res.value];
    res.bigCaption = std::to_string(res.value);
  }
  return res;
}

void RunEngine::go(ClockMs now, const RunOptions& opt) {
  auto& r = m_run;
  m_phase = RunPhase::Running;
  // Lamps run only when a target is set.
  m_lamps = opt.sngMokuhyou != 0;
  if (m_lamps) {
    r.IndiMokuhyou = opt.sngMokuhyou;
    r.IndiSu = 0;
  }
  for (size_t j = 0; j < RunKeys; ++j)
    m_cells.mojiInk[j] = r.strMoji[j] == "_" ? Ink::ButtonFace : Ink::Kategori;
  const int c = reachedCells();
  // The first word turns bold, at most positions 0..50.
  for (size_t j = 0; j <= 50; ++j) {
    if (r.strMoji[j] == "_") break;
    m_cells.mojiBold[j] = true;
  }
  for (size_t j = 0; j < m_cells.kanaInk.size(); ++j) {
    Ink ink = r.ChimeiFlag[j] ? Ink::Chimei : Ink::Black;
    // Text cells past those the run reaches turn grey; gap cells take the background.
    if (static_cast<int>(j) >= c) ink = Ink::Grey;
    if (r.TextMoji[j] == "_") ink = Ink::WindowBackground;
    m_cells.kanaInk[j] = ink;
  }
  // Unless blnBigNashi is set, the rows of laps 5..7 start covered by the strip.
  if (!opt.blnBigNashi)
    for (int start : kSecondHalfCovered)
      for (int i = 0; i < kCoveredWidth; ++i) m_cells.mojiHidden[static_cast<size_t>(start + i)] = true;
  r.ToutatsuJikoku[0] = now;
}

ClockTickResult RunEngine::clockTick(ClockMs now) {
  ClockTickResult res;
  if (m_phase != RunPhase::Running) return res;
  // Measured from KaishiJikoku, the time of the tick that started the run.
  m_run.KeikaByou = static_cast<float>(static_cast<double>(now - m_run.KaishiJikoku) / 1000.0);
  res.keikaText = " " + formatSingle(m_run.KeikaByou, "##0.0");
  res.moveStrip = m_run.YomiPos >= 140;
  // A run past 400 s is aborted and logged as interrupted.
  if (m_run.KeikaByou > 400.0f) abortRun(kTooSlowRunText, true, res.abort);
  return res;
}

bool RunEngine::lampTick(const RunOptions& opt) {
  if (!m_lamps || m_phase != RunPhase::Running) return false;
  auto& r = m_run;
  // Non-positive steps fall back to 0.5 and 1.0 s, which also keeps the divisions below from
  // dividing by zero.
  const float ue = opt.sngIndiUe > 0 ? opt.sngIndiUe : 0.5f;
  const float shita = opt.sngIndiShita > 0 ? opt.sngIndiShita : 1.0f;
  // The time at which the target pace reaches the current position: IndiMokuhyou seconds per 35
  // positions. Example: target 5 s at YomiPos 70 gives a = 10 s.
  const float a = r.IndiMokuhyou / 35 * static_cast<float>(r.YomiPos);
  const float e = r.KeikaByou;
  const auto before = m_cells.lamps;
  auto& lamps = m_cells.lamps;
  // At 20 steps or more the all-lit lamps are painted only while the last lamp is still unlit, so
  // the change is reported once.
  const bool lastUnlit = lamps[19] == Ink::ButtonFace;
  // A target taken from a damaged best time can be huge or not a number: 20
  // steps or more all read as "every lamp lit".
  if (a < e) {
    r.IndiSu = storedInt((e - a) / shita, 0, 20, 20);
    if (r.IndiSu < 20) {
      for (int i = 0; i < 20; ++i) {
        Ink ink = Ink::ButtonFace;
        // Behind the target: lamps 0..IndiSu lit, the first ten yellow, the rest red.
        if (i <= r.IndiSu) ink = i < 10 ? Ink::Yellow : Ink::Red;
        lamps[static_cast<size_t>(i)] = ink;
      }
    } else if (lastUnlit) {
      for (int i = 0; i < 20; ++i) lamps[static_cast<size_t>(i)] = i < 10 ? Ink::Yellow : Ink::Red;
    }
  } else {
    r.IndiSu = storedInt((a - e) / ue, 0, 20, 20);
    if (r.IndiSu < 20) {
      // Ahead of the target: lamps 0..IndiSu blue.
      for (int i = 0; i < 20; ++i) lamps[static_cast<size_t>(i)] = i <= r.IndiSu ? Ink::Blue : Ink::ButtonFace;
    } else if (lastUnlit) {
      lamps.fill(Ink::Blue);
    }
  }
  // True only when a lamp changed, so the window redraws only then.
  return lamps != before;
}

// Apps and F11 open the popup only in compact mode, and only during the countdown or the run.
bool RunEngine::opensCompactPopup(int keyCode, const RunOptions& opt) const {
  return opt.CompactMode && (m_phase == RunPhase::Countdown || m_phase == RunPhase::Running) &&
         (keyCode == vk::Apps || keyCode == vk::F11);
}

// Each cell setter changes the state and records the same change as an Effect, keeping the engine
// and the window in step.
void RunEngine::setMojiInk(int p, Ink ink, KeyResult& out) {
  m_cells.mojiInk[static_cast<size_t>(p)] = ink;
  out.effects.push_back({Effect::MojiInk, static_cast<int16_t>(p), 0, ink});
}

void RunEngine::setMojiBold(int p, bool on, KeyResult& out) {
  m_cells.mojiBold[static_cast<size_t>(p)] = on;
  Effect e{Effect::MojiBold, static_cast<int16_t>(p)};
  e.on = on;
  out.effects.push_back(e);
}

void RunEngine::setKanaInk(int t, Ink ink, KeyResult& out) {
  m_cells.kanaInk[static_cast<size_t>(t)] = ink;
  out.effects.push_back({Effect::KanaInk, static_cast<int16_t>(t), 0, ink});
}

void RunEngine::hideCompact(KeyResult& out) {
  const int y = m_run.YomiPos;
  // Covers the reading position and its two neighbours, clipped to 0..RunKeys - 1.
  for (int p : {y - 1, y, y + 1}) {
    if (p < 0 || p > RunKeys - 1) continue;
    m_cells.mojiHidden[static_cast<size_t>(p)] = true;
    out.effects.push_back({Effect::MojiHide, static_cast<int16_t>(p)});
  }
}

void RunEngine::abortRun(std::string text, bool log, AbortInfo& info) {
  m_phase = RunPhase::Stopped;
  m_lamps = false;
  info.aborted = true;
  info.text = std::move(text);
  info.logInterrupted = log;
}

void RunEngine::nextMoji(const RunOptions& opt, KeyResult& out) {
  auto& r = m_run;
  const auto y = static_cast<size_t>(r.YomiPos);
  out.effects.push_back({Effect::Accepted, static_cast<int16_t>(r.YomiPos)});
  setMojiInk(r.YomiPos, Ink::Grey, out);
  // The current text cell takes the read ink; when this position completes the cell (pattern "１")
  // it turns silver instead and TextPos moves on.
  setKanaInk(r.TextPos, r.ChimeiFlag[static_cast<size_t>(r.TextPos)] ? Ink::Chimei : Ink::ButtonText, out);
  if (r.strKeyPtn[y] == "１") {
    setKanaInk(r.TextPos, Ink::Silver, out);
    ++r.TextPos;
  }
  out.effects.push_back({Effect::Strip});
  if (opt.CompactMode) hideCompact(out);
  ++r.YomiPos;
  out.effects.push_back({Effect::Guide});
}

void RunEngine::separatorStep(const RunOptions& opt, KeyResult& out) {
  auto& r = m_run;
  const int y = r.YomiPos;
  out.effects.push_back({Effect::SeparatorPassed, static_cast<int16_t>(y)});
  // A separator always completes its "_" gap cell, so TextPos advances by one.
  setKanaInk(r.TextPos, Ink::Silver, out);
  ++r.TextPos;
  setMojiInk(y, Ink::Grey, out);
  out.effects.push_back({Effect::Strip});
  // The next word turns bold, the finished one plain (at most 50 cells each way).
  for (int j = y + 1; j <= std::min(y + 50, RunKeys - 1); ++j) {
    if (r.strMoji[static_cast<size_t>(j)] == "_") break;
    setMojiBold(j, true, out);
  }
  for (int j = y - 1; j >= std::max(y - 50, 0); --j) {
    if (r.strMoji[static_cast<size_t>(j)] == "_") break;
    setMojiBold(j, false, out);
  }
  if (opt.CompactMode) hideCompact(out);
  // Unless at the last position, the next position turns bold and this one plain.
  if (y < RunKeys - 1) {
    setMojiBold(y + 1, true, out);
    setMojiBold(y, false, out);
  }
  ++r.YomiPos;
  out.effects.push_back({Effect::Guide});
}

void RunEngine::countMiss(const RunOptions& opt, KeyResult& out) {
  auto& r = m_run;
  // A miss during the BackSpace wait only counts: no ink changes, no MissFlag and no MissJikoku.
  ++r.MissSu;
  out.effects.push_back({Effect::Miss, static_cast<int16_t>(r.YomiPos), static_cast<int16_t>(r.MissSu)});
  if (!opt.blnOtoNashi) out.effects.push_back({Effect::Beep});
}

void RunEngine::missStep(ClockMs now, const RunOptions& opt, KeyResult& out) {
  auto& r = m_run;
  const auto y = static_cast<size_t>(r.YomiPos);
  // In BackSpace mode no further key is judged until BackSpace clears the wait.
  if (opt.BackSpaceMode) r.BSMachi = true;
  setMojiInk(r.YomiPos, Ink::Red, out);
  setKanaInk(r.TextPos, Ink::Red, out);
  out.effects.push_back({Effect::Strip});
  // Kept per text cell; finishRun paints these cells red.
  r.MissFlag[static_cast<size_t>(r.TextPos)] = true;
  ++r.MissSu;
  out.effects.push_back({Effect::Miss, static_cast<int16_t>(r.YomiPos), static_cast<int16_t>(r.MissSu)});
  if (opt.blnKeyGuid && opt.blnMissGuide) {
    KeyNo key;
    if (KanaToKeyNo(r.strMoji[y], key))
      out.effects.push_back({Effect::GuideMissKey, key.bytKeyNo, static_cast<int16_t>(key.lngShiftKey)});
  }
  if (opt.blnKeyGuid && opt.BackSpaceMode) out.effects.push_back({Effect::GuideBackSpace});
  if (!opt.blnOtoNashi) out.effects.push_back({Effect::Beep});
  r.MissJikoku[y] = now;
  if (opt.CompactMode) {
    // Compact mode uncovers and unbolds the neighbourhood so the missed character shows.
    for (int p : {r.YomiPos - 1, r.YomiPos, r.YomiPos + 1}) {
      if (p < 0 || p > RunKeys - 1) continue;
      m_cells.mojiHidden[static_cast<size_t>(p)] = false;
      m_cells.mojiBold[static_cast<size_t>(p)] = false;
    }
    out.effects.push_back({Effect::MissBox, static_cast<int16_t>(r.YomiPos)});
  }
}

bool RunEngine::closeLap(int k, ClockMs now, KeyResult& out) {
  auto& r = m_run;
  const auto ku = static_cast<size_t>(k);
  r.LapJikoku[ku] = now;
  // Lap k runs from the start for k = 0, otherwise from the close of lap k - 1.
  const ClockMs from = k == 0 ? r.KaishiJikoku : r.LapJikoku[ku - 1];
  const float lap = static_cast<float>(static_cast<double>(now - from) / 1000.0);
  // Marked closed before the limit check, so tail never closes this lap again, aborted or not.
  m_lapClosed[ku] = true;
  // A lap over 99.9 s aborts without the interrupted log, and its time is not stored.
  if (lap > 99.9f) {
    abortRun(kTooSlowLapText, false, out.abort);
    out.effects.push_back({Effect::Aborted});
    return false;
  }
  r.Konkai.Lap[ku] = lap;
  Effect e{Effect::LapClosed, static_cast<int16_t>(k)};
  e.seconds = lap;
  out.effects.push_back(e);
  return true;
}

void RunEngine::tail(ClockMs now, const RunOptions& opt, KeyResult& out) {
  auto& r = m_run;
  r.ToutatsuJikoku[static_cast<size_t>(r.YomiPos)] = now;
  // Laps close only at multiples of LapKeys: YomiPos = 2 * LapKeys closes lap 1.
  if (r.YomiPos % LapKeys != 0) return;
  const int k = r.YomiPos / LapKeys - 1;
  if (k < 0 || k >= LapCount || m_lapClosed[static_cast<size_t>(k)]) return;
  // Before the last lap closes, the final word's bold is cleared, back to its separator or to
  // position 200.
  if (k == 7) {
    for (int j = RunKeys - 1; j >= 200; --j) {
      if (r.strMoji[static_cast<size_t>(j)] == "_") break;
      setMojiBold(j, false, out);
    }
  }
  if (!closeLap(k, now, out)) return;  // aborted: the display goes back to READY as it is
  if (k == 3 && !opt.blnBigNashi) {
    // From the second half on the strip covers the rows of laps 2..4 instead of 5..7.
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < kCoveredWidth; ++c) {
        m_cells.mojiHidden[static_cast<size_t>(kFirstHalfCovered[i] + c)] = true;
        m_cells.mojiHidden[static_cast<size_t>(kSecondHalfCovered[i] + c)] = false;
      }
    out.effects.push_back({Effect::StripSwap});
  }
  // The eighth lap ends the run; finishRun takes over from here.
  if (k == 7) {
    m_phase = RunPhase::Finished;
    m_lamps = false;
    out.effects.push_back({Effect::RunFinished});
  }
}

void RunEngine::judgeKey(int keyCode, int mask, ClockMs now, const RunOptions& opt, KeyResult& out) {
  // Cleared first, so every return leaves only this key's effects.
  out.clear();
  auto& r = m_run;
  if (keyCode == vk::Alt) {
    out.effects.push_back({Effect::Swallow});
    return;
  }
  if (keyCode == vk::Esc) {
    const bool running = m_phase == RunPhase::Running;
    // Esc stops a countdown or a run; the effect's second value tells whether a run was under way.
    if (running || m_phase == RunPhase::Countdown) m_phase = RunPhase::Stopped;
    m_lamps = false;
    out.effects.push_back({Effect::Escape, 0, static_cast<int16_t>(running ? 1 : 0)});
    return;
  }
  if (keyCode == vk::ImeProcess) {
    out.effects.push_back({Effect::ImeClose});
    return;
  }
  // Apart from Alt, Esc and the IME key, keys are judged only while running.
  if (m_phase != RunPhase::Running) return;
  const auto y = static_cast<size_t>(r.YomiPos);

  if (opt.BackSpaceMode && r.BSMachi) {
    if (keyCode == vk::BackSpace) {
      r.BSMachi = false;
      // BackSpace ends the wait, restores the inks and restamps MissJikoku for this position.
      r.MissJikoku[y] = now;
      setMojiInk(r.YomiPos, Ink::Kategori, out);
      setKanaInk(r.TextPos, r.ChimeiFlag[static_cast<size_t>(r.TextPos)] ? Ink::Chimei : Ink::Black, out);
      out.effects.push_back({Effect::Strip});
      out.effects.push_back({Effect::BackSpaceCleared, static_cast<int16_t>(r.YomiPos)});
      out.effects.push_back({Effect::Guide});
      return;
    }
    // Every other key, the right one included, is another miss until BackSpace.
    countMiss(opt, out);
  } else {
    switch (keyCode) {
      case vk::BackSpace:
      case vk::Ctrl:
      case vk::Muhenkan:
      case vk::LeftWin:
      case vk::Apps:
      case vk::Eisu:
      case vk::KatakanaHiragana:
        return;  // never judged
      default:
        break;
    }
    const int expected = r.KeyCodeTbl[y];
    // A position with code 0 never matches, so any key other than a Space on a separator is a miss
    // there.
    if (expected != 0 && keyMatches(expected, r.ShiftFree[y], keyCode, mask)) {
      nextMoji(opt, out);
      tail(now, opt, out);
      return;
    }
    // Space is accepted only on a separator position.
    if (r.strMoji[y] == "_" && keyCode == vk::Space) {
      separatorStep(opt, out);
      tail(now, opt, out);
      return;
    }
    if (keyCode == vk::Shift) return;  // Shift held down on its way to a shifted kana
    missStep(now, opt, out);
  }
  // Reached only after a miss: MissJougen misses are allowed and one more aborts, so MissJougen 5
  // aborts on the sixth.
  if (r.MissSu >= opt.MissJougen + 1) {
    abortRun(missLimitText(opt.MissJougen), true, out.abort);
    out.effects.push_back({Effect::Aborted});
  }
}

RunResult RunEngine::finishRun(const WallTime& wall, const RunOptions& opt) {
  RunResult res;
  if (m_phase != RunPhase::Finished) return res;
  auto& r = m_run;
  m_lamps = false;
  m_phase = RunPhase::Stopped;
  float total = 0;
  for (float lap : r.Konkai.Lap) total += lap;  // in lap order, as a float sum
  r.Konkai.Total = total;
  res.total = total;
  // Seconds on the wall clock since the start tick's time of day.
  double w = wall.secondsSinceMidnight - static_cast<double>(r.KaishiTimer);
  if (w < 0) w += 86400;  // the run passed midnight
  res.keikaText = " " + formatSingle(total, "##0.0");
  // Short runs are checked against the wall clock: a clock that ran wrong
  // would give an impossible record.
  if (total < 36.0f && std::fabs(w - static_cast<double>(total)) > 0.5) {
    // Returned with recorded left false, before Miss and the date are written into Konkai.
    res.message = kWallClockText;
    return res;
  }
  res.recorded = true;
  r.Konkai.Miss = r.MissSu;
  r.Konkai.Tasseibi = formatYYDotMMDotDD(wall.today);
  res.level = GetLevel(total);
  res.verdict = targetVerdict(total, opt.sngMokuhyou);
  // Lamp 0 shows the verdict when one is shown: blue when the target was reached, yellow when not.
  if (res.verdict.shown) {
    res.indicator0 = res.verdict.reached ? Ink::Blue : Ink::Yellow;
    m_cells.lamps[0] = res.indicator0;
  }
  for (size_t c = 0; c < m_cells.kanaInk.size(); ++c) {
    // Text cells end red where a miss happened, black otherwise, and gap cells take the
    // background.
    Ink ink = r.MissFlag[c] ? Ink::Red : Ink::Black;
    if (r.TextMoji[c] == "_") ink = Ink::WindowBackground;
    m_cells.kanaInk[c] = ink;
  }
  m_cells.mojiBold[RunKeys - 1] = false;
  return res;
}

RunEngine::StripCellView RunEngine::stripCell(int i) const {
  StripCellView v;
  // Strip cell i shows text cell TextPos - 3 + i, so cell 3 is the current one; cells off the grid
  // stay empty.
  const int t = m_run.TextPos - 3 + i;
  if (t < 0 || t >= static_cast<int>(m_cells.kanaInk.size())) return v;
  v.caption = m_run.TextMoji[static_cast<size_t>(t)];
  v.ink = m_cells.kanaInk[static_cast<size_t>(t)];
  return v;
}

}  // namespace yomi
