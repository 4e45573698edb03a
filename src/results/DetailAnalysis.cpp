#include "results/DetailAnalysis.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/Utf8.h"
#include "common/Writable.h"
#include "main/Startup.h"

namespace yomi {

namespace {

constexpr std::array<const char*, 4> kCaptionNames{"基本常用語", "カタカナ語", "漢　字", "慣用句・ことわざ"};

size_t at(int i) { return static_cast<size_t>(i); }

LevelText levelOf(float seconds) {
  const LevelResult l = GetLevel(seconds);
  return {l.LevelStr, l.LevelFont};
}

bool isSeparator(const std::string& kana) { return kana == "_" || kana == "-"; }
bool isMark(const std::string& kana) { return kana == "゛" || kana == "゜"; }

// "ミス" & Str(n) & " 回": Str puts a space before a number that is not negative.
std::string missText(int32_t n) { return "ミス" + std::string(n >= 0 ? " " : "") + std::to_string(n) + " 回"; }

std::string firstFive(const std::string& word) {
  const std::vector<std::string> chars = utf8Chars(word);
  if (chars.size() < 6) return word;
  std::string s;
  for (size_t i = 0; i < 5; ++i) s += chars[i];
  return s;
}

std::string percent(double value) { return formatNumber(value, "#0.0") + "%"; }

bool tableHasRun(const TimeTable* top) {
  if (!top) return false;
  const float t = (*top)[0].Total;
  return t > 0 && t < EmptyTime;
}

// Place 1..10 of a value in a two-row ten-entry list (entries 1..5 in
// Lap[0..4] of `first`, 6..10 in the row after it); 0 when no entry equals it.
// The best place wins.
int listPlace(const TimeTable& t, int first, float value) {
  for (int row = 0; row < 2; ++row)
    for (int e = 0; e < 5; ++e)
      if (t[at(first + row)].Lap[at(e)] == value) return row * 5 + e + 1;
  return 0;
}

}  // namespace

int detailRecordIndex(int shousaiMode) {
  switch (shousaiMode) {
    case ShousaiBest: return 1;
    case ShousaiNoMiss: return 2;
    case 3:
    case ShousaiFewMiss: return 3;
    default: return 0;
  }
}

std::string detailCaption(int shousaiMode, int kategoriNo, bool commandLine) {
  const int k = isValidKategori(kategoriNo) ? kategoriNo : 0;
  const std::string name = kCaptionNames[at(k)];
  if (commandLine) return "最高記録詳細 〔 " + name + " 〕 - 外部リプレイファイル";
  // The last category has no space before the bracket in three captions.
  const std::string tight = k == 3 ? "〕" : " 〕";
  switch (shousaiMode) {
    case ShousaiBest: return "最高記録詳細 〔 " + name + tight;
    case ShousaiJustRun: return "記録詳細 〔 " + name + tight;
    case ShousaiNoMiss: return "ノーミス最高記録詳細 〔 " + name + " 〕";
    case ShousaiFewMiss: return "1-3ミス最高記録詳細 〔 " + name + " 〕";
    default: return "前回の記録詳細 〔 " + name + tight;
  }
}

int commandLineKategori(const std::string& file) {
  static constexpr std::array<const char*, 4> codes{"KHJK", "KTKK", "KNJK", "KTWK"};
  for (size_t k = 0; k < codes.size(); ++k) {
    if (wildcardMatch(file, std::string("*DTLD") + codes[k] + ".LOG") ||
        wildcardMatch(file, std::string("*Dtld") + codes[k] + ".log"))
      return static_cast<int>(k);
  }
  return -1;
}

DetailSource detailSource(const std::filesystem::path& programFolder, int shousaiMode, int kategoriNo,
                          const std::string& replayFile) {
  DetailSource s;
  s.record = detailRecordIndex(shousaiMode);
  if (!replayFile.empty()) {
    s.detailFile = replayFile;
    const int k = commandLineKategori(replayFile);
    s.captionKategori = k >= 0 ? k : (isValidKategori(kategoriNo) ? kategoriNo : 0);
    s.caption = detailCaption(shousaiMode, s.captionKategori, true);
    return s;
  }
  const int k = isValidKategori(kategoriNo) ? kategoriNo : 0;
  s.captionKategori = k;
  s.caption = detailCaption(shousaiMode, k, false);
  s.detailFile = findFileNoCase(programFolder, kategoriFileName("Dtld", k));
  s.timeFile = findFileNoCase(programFolder, kategoriFileName("Time", k));
  return s;
}

DetailSpeedUnit detailSpeedUnit(float TotalTime, int SpeedTani) {
  if (SpeedTani == 1) return {formatNumber(static_cast<double>(TotalTime) / 280, "##0.000"), "秒/打 [F3]"};
  if (SpeedTani == 0) return {formatNumber(280 / static_cast<double>(TotalTime), "##0.00"), "打/秒 [F3]"};
  return {};
}

std::string colourText(int32_t colour) { return std::to_string(colour); }

std::string predictionText(float seconds, int place) {
  const LevelResult l = GetLevel(seconds);
  return formatSingle(seconds, "##0.000") + "秒 " + formatText(l.LevelStr, "@@") +
         (place > 0 ? formatText(std::to_string(place), "@@@") : std::string("  -"));
}

int predictionPlace(float seconds, const TimeTable* top) {
  if (!top) return 0;
  for (int w = 0; w < TopRows; ++w)
    if (seconds <= (*top)[at(w)].Total + 0.0001f) return w + 1;
  return 0;
}

namespace {

// The grid: each cell's kana, colours and tooltip. Returns the time lost to
// misses, seconds.
float analyseGrid(const DtldRec& run, DetailAnalysis& a) {
  float timeLoss = 0;
  for (int i = 0; i < DetailKeys; ++i) {
    DetailCell& c = a.cells[at(i)];
    const std::string& kana = run.Moji[at(i)];
    c.text = kana;
    c.alignLeft = isMark(kana);
    c.fore = a.kategoriIro;
    const float miss = run.MissTime[at(i)];
    a.GoNo[at(i)] = run.GoNo[at(i)];
    a.missed[at(i)] = miss > 0;
    c.toolTip = formatSingle(run.KeyTime[at(i)] / 1000.0f, "#0.000") +
                (miss < 0 ? std::string("秒") : "(" + formatSingle(miss / 1000.0f, "#0.000") + ")秒");
    if (kana == "_") c.fore = SepIro;
    if (miss > 0) {
      c.fore = MissIro;
      timeLoss += miss / 1000.0f;
    }
  }
  return timeLoss;
}

// Totals, laps, levels.
void analyseTotals(const DtldRec& run, const DetailInput& in, DetailAnalysis& a) {
  const float total = a.TotalTime;
  a.lblTime = formatSingle(total, "##0.000");
  for (int k = 0; k < DetailLaps; ++k) {
    a.lblLap[at(k)] = formatSingle(run.LapTime[at(k)], "##0.000");
    a.Label27[at(k)] = levelOf(run.LapTime[at(k)] * 8);
    a.lblRekidaiColour[at(k)] = kButtonText;
  }
  const DetailSpeedUnit unit = detailSpeedUnit(total, in.SpeedTani);
  a.Label13 = unit.Label13;
  a.Label18 = unit.Label18;
  a.lblMiss = missText(run.MissCount);
  a.lblGrade = levelOf(total);
  a.Label15 = formatSingle(a.TimeLoss, "##0.000") + "秒";
  if (in.commandLine) {
    const float t = total - a.TimeLoss;
    a.Label17 = formatSingle(t, "##0.000") + "秒 " + formatText(GetLevel(t).LevelStr, "@@") + "  -";
  }
}

// Separators and cumulative times. Returns each keystroke's time in seconds,
// 0 for separators (never a slow kana).
std::array<float, DetailKeys> analyseTimes(const DtldRec& run, DetailAnalysis& a) {
  std::array<float, DetailKeys> keySec{};
  for (int i = 0; i < DetailKeys; ++i) {
    if (isSeparator(run.Moji[at(i)])) {
      a.MojiPos[at(i)] = DtldSeparator;
    } else {
      a.MojiPos[at(i)] = i;
      keySec[at(i)] = run.KeyTime[at(i)] / 1000.0f;
    }
  }
  a.CumTime[0] = CLng(run.KeyTime[0]);
  for (int i = 1; i < DetailKeys; ++i)
    a.CumTime[at(i)] = CLng(static_cast<double>(run.KeyTime[at(i)]) + a.CumTime[at(i - 1)]);
  a.CumTime[DetailKeys - 1] = CLng(a.TotalTime * 1000.0f);
  return keySec;
}

// The fastest and slowest 14 keystrokes.
BurstSpeeds analyseBursts(const DtldRec& run, DetailAnalysis& a) {
  const BurstSpeeds b = burstSpeeds(run);
  a.TopSpeed = b.TopSpeed;
  a.WorstSpeed = b.WorstSpeed;
  a.SpeedRange = a.TopSpeed - a.WorstSpeed;
  a.TopStart = b.TopStart;
  a.WorstStart = b.WorstStart;
  a.Label22Top = formatSingle(a.TopSpeed, "#0.0");
  a.Label22Worst = formatSingle(a.WorstSpeed, "#0.0");
  a.worstLevel = levelOf(16800 / a.WorstSpeed);
  a.topLevel = levelOf(16800 / a.TopSpeed);
  return b;
}

// The complete words' mean seconds and time lost per keystroke; a word taken
// into a list gets 99, so that no word is picked twice.
struct WordTimes {
  int lastWord = 0;
  std::array<float, DtldWords> sec{}, loss{};
  std::array<bool, DtldWords> candidate{};
};

// Complete words: those before the run's last separator (the last word is
// cut off by the 280th keystroke).
WordTimes analyseWords(const DtldRec& run, DetailAnalysis& a) {
  int lastGoku = 0;
  for (int p = DtldPositions - 1; p >= 199; --p) {
    if (run.GoNo[at(p)] == DtldSeparator) {
      lastGoku = run.GoNo[at(p - 1)];
      break;
    }
  }
  a.LastGoku = lastGoku;
  WordTimes t;
  t.lastWord = std::min(lastGoku, DtldWords - 1);
  for (int w = 0; w <= t.lastWord; ++w) {
    float sum = 0, loss = 0;
    int n = 0;
    for (int i = 0; i < DetailKeys; ++i) {
      if (run.GoNo[at(i)] != w) continue;
      ++n;
      sum += run.KeyTime[at(i)];
      if (run.MissTime[at(i)] > 0) loss += run.MissTime[at(i)];
    }
    // A word number without cells (a damaged record) is no candidate.
    t.candidate[at(w)] = n > 0;
    if (n > 0) {
      t.sec[at(w)] = sum / static_cast<float>(n) / 1000;
      t.loss[at(w)] = loss / static_cast<float>(n) / 1000;
    }
  }
  return t;
}

void paintWord(const DtldRec& run, int w, int32_t colour, DetailAnalysis& a) {
  for (int i = 0; i < DetailKeys; ++i)
    if (run.GoNo[at(i)] == w) a.cells[at(i)].back = colour;
}

// The candidate word not yet taken (time below 99) with the lowest time
// (fastest) or the highest; -1 when there is none.
int nextWord(const WordTimes& t, bool fastest) {
  float bound = fastest ? 99 : 0;
  int pick = -1;
  for (int w = 0; w <= t.lastWord; ++w) {
    const float sec = t.sec[at(w)];
    if (t.candidate[at(w)] && (fastest ? sec < bound : sec > bound && sec < 99)) {
      bound = sec;
      pick = w;
    }
  }
  return pick;
}

// Good words, the fastest first, or bad words, the slowest first with their
// loss; bad after good, so that no word is both (each one taken gets 99).
void pickWords(const DtldRec& run, WordTimes& t, bool good, DetailAnalysis& a) {
  for (int r = 0; r < DetailRows; ++r) {
    const int pick = nextWord(t, good);
    if (pick < 0) break;
    (good ? a.GoodIdx : a.BadIdx)[at(r)] = pick;
    DetailWordRow& row = (good ? a.good : a.bad)[at(r)];
    row.set = true;
    row.word = firstFive(run.Goku[at(pick)]);
    row.time = formatSingle(t.sec[at(pick)], "##0.000") + " 秒";
    if (!good)
      row.loss = t.loss[at(pick)] == 0 ? std::string("-     ") : formatSingle(t.loss[at(pick)], "##0.000") + " 秒";
    t.sec[at(pick)] = 99;
    paintWord(run, pick, good ? GoodIro : BadIro, a);
  }
}

// Slowest kana (keySec: each one taken gets 99999).
void pickSlowKana(const DtldRec& run, std::array<float, DetailKeys>& keySec, DetailAnalysis& a) {
  for (int r = 0; r < DetailRows; ++r) {
    float worst = 0;
    int pick = -1;
    for (int i = 0; i < DetailKeys; ++i)
      if (keySec[at(i)] > worst && keySec[at(i)] < 99999) {
        worst = keySec[at(i)];
        pick = i;
      }
    if (pick < 0) break;
    a.SlowPos[at(r)] = pick;
    DetailSlowRow& row = a.slow[at(r)];
    row.set = true;
    row.kana = run.Moji[at(pick)];
    row.lowered = isMark(row.kana);
    row.toolTip = formatSingle(keySec[at(pick)], "#0.000") + " 秒";
    keySec[at(pick)] = 99999;
  }
}

// The place.
std::string placeText(const DtldRec& run, int record, float total, const TimeTable* top) {
  if (record <= 1)
    return run.JunDate > 99 || run.JunDate < 0 ? std::string("- 位") : std::to_string(run.JunDate + 1) + " 位";
  int place = 0;
  if (top)
    for (int w = 0; w < TopRows && place == 0; ++w)
      if ((*top)[at(w)].Total == total) place = w + 1;
  return place > 0 ? std::to_string(place) + " 位" : std::string("- 位");
}

// Percentage indicators.
void analysePercentages(const DtldRec& run, double average, DetailAnalysis& a) {
  const float m = a.TotalTime / 8;
  float d = 0;
  for (float lap : run.LapTime) d = std::max(d, std::fabs(m - lap));
  a.Label14 = m - d > 0 ? percent(100.0 * (m - d) / m) : std::string("0.0%");
  const double dTop = a.TopSpeed - average;
  a.Label43 = average - dTop > 0 ? percent(100.0 * (average - dTop) / average) : std::string("0.0%");
  a.Label44 = percent(100.0 * a.WorstSpeed / average);
}

// All-time marks, from the top table (normal mode).
void analyseMarks(const DtldRec& run, const TimeTable& t, const BurstSpeeds& b, DetailAnalysis& a) {
  bool anyMark = false;
  for (int k = 0; k < DetailLaps; ++k) {
    const int place = listPlace(t, RowTopLap, run.LapTime[at(k)]);
    if (place > 0) {
      a.lblRekidai[at(k)] = std::to_string(place);
      a.lblRekidaiColour[at(k)] = RekidaiIro;
      anyMark = true;
    }
  }
  // "+": faster than the average lap of the category's best run (none when
  // row 0 holds no run).
  if (tableHasRun(&t)) {
    const float bestLap = t[0].Total / 8;
    for (int k = 0; k < DetailLaps; ++k)
      if (a.lblRekidai[at(k)].empty() && run.LapTime[at(k)] < bestLap) {
        a.lblRekidai[at(k)] = "+";
        a.lblRekidaiColour[at(k)] = kButtonText;
        anyMark = true;
      }
  }
  // "*": the fastest lap when nothing else is marked; the texts sort as a
  // sorted list box does, so the earlier lap wins a tie.
  if (!anyMark) {
    std::string first;
    for (int k = 0; k < DetailLaps; ++k) {
      const std::string item = formatSingle(run.LapTime[at(k)], "00.000") + std::to_string(k);
      if (first.empty() || item < first) first = item;
    }
    const int k = first.back() - '0';
    a.lblRekidai[at(k)] = "*";
  }
  if (const int p = listPlace(t, RowTopSpeed, a.TopSpeed)) a.lblRekidaiT = std::to_string(p);
  if (const int p = listPlace(t, RowWorstSpeed, a.WorstSpeed)) a.lblRekidaiW = std::to_string(p);
  if (const int p = listPlace(t, RowFirstSpeed, b.FirstTime)) {
    a.lblRekidaiF = std::to_string(p);
    a.Label26 = "Fst";
  }
  const float t0 = a.TotalTime - a.TimeLoss;
  a.Label17 = predictionText(t0, predictionPlace(t0, &t));
}

// Pace predictions: the best cumulative pace of each half.
void analysePace(const DetailInput& in, const TimeTable* top, DetailAnalysis& a) {
  double best = 1000000;
  for (int k = 13; k <= 139; ++k) {
    const double c = a.CumTime[at(k)] / static_cast<double>(k + 1);
    if (c < best) {
      best = c;
      a.PaceKey1 = k;
    }
  }
  float best2 = 1000000;
  for (int k = 140; k < DetailKeys; ++k) {
    const float c = static_cast<float>(a.CumTime[at(k)] / static_cast<double>(k + 1));
    if (c < best2) {
      best2 = c;
      a.PaceKey2 = k;
    }
  }
  a.PaceTime1 = formatNumber(a.CumTime[at(a.PaceKey1)] * 0.28 / (a.PaceKey1 + 1), "0.000");
  a.PaceTime2 = static_cast<float>(Val(formatNumber(a.CumTime[at(a.PaceKey2)] * 0.28 / (a.PaceKey2 + 1), "0.000")));
  const double p1 = Val(a.PaceTime1);
  int place1 = 0;
  if (top && !in.commandLine)
    for (int v = 0; v < TopRows && place1 == 0; ++v)
      if (p1 <= static_cast<double>((*top)[at(v)].Total) + 0.0001) place1 = v + 1;
  a.PaceStr1 = predictionText(static_cast<float>(p1), place1);
  a.PaceStr2 = predictionText(a.PaceTime2, in.commandLine ? 0 : predictionPlace(a.PaceTime2, top));
}

}  // namespace

DetailAnalysis analyseDetail(const DtldTable& file, int wholeRecords, int record, const DetailInput& in,
                             const TimeTable* top) {
  DetailAnalysis a;
  a.record = std::clamp(record, 0, DtldRecords - 1);
  a.caption = detailCaption(in.shousaiMode, in.captionKategori, in.commandLine);
  const int kategori = isValidKategori(in.kategoriNo) ? in.kategoriNo : 0;
  a.kategoriIro = kKategori[at(kategori)].colour;
  const DtldRec& run = file[at(a.record)];
  const float total = run.TotalTime;
  // The run must be in the file whole and hold a time; everything below
  // divides by it.
  a.readOk = wholeRecords > a.record && std::isfinite(total) && total > 0;
  a.GoodIdx.fill(-1);
  a.BadIdx.fill(-1);
  a.SlowPos.fill(-1);
  if (!a.readOk) return a;
  a.TotalTime = total;

  a.TimeLoss = analyseGrid(run, a);
  analyseTotals(run, in, a);
  std::array<float, DetailKeys> keySec = analyseTimes(run, a);
  const double average = 16800 / static_cast<double>(total);
  a.Label32 = formatNumber(average, "#0.0");
  const BurstSpeeds bursts = analyseBursts(run, a);
  WordTimes words = analyseWords(run, a);
  pickWords(run, words, true, a);
  pickSlowKana(run, keySec, a);
  a.lblJun = placeText(run, a.record, total, top);
  pickWords(run, words, false, a);
  for (int i = 0; i < DetailKeys; ++i) {
    a.CellFore[at(i)] = colourText(a.cells[at(i)].fore);
    a.CellBack[at(i)] = colourText(a.cells[at(i)].back);
  }
  analysePercentages(run, average, a);
  if (top && !in.commandLine) analyseMarks(run, *top, bursts, a);
  a.NoMissStr = a.Label17;
  analysePace(in, top, a);
  return a;
}

DetailAnalysis openDetail(const DetailSource& src, const DetailInput& in) {
  // As every viewer does, a missing record file is created empty; one that
  // cannot be created reads as empty all the same.
  (void)ensureRecordFile(src.detailFile);
  auto file = std::make_unique<DtldTable>();
  const int whole = loadDtldFile(src.detailFile, *file);
  std::shared_ptr<TimeTable> top;
  if (!in.commandLine && !src.timeFile.empty()) {
    (void)ensureRecordFile(src.timeFile);  // not made: it reads as empty, as above
    top = std::make_shared<TimeTable>(decodeTimeTable(readWholeFile(src.timeFile)));
  }
  DetailAnalysis a = analyseDetail(*file, whole, src.record, in, top.get());
  a.TimeRows = std::move(top);
  return a;
}

}  // namespace yomi
