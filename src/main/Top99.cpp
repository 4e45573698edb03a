/*
 * Builds the top-99 report of one category and writes it: Top99Text turns a TimeTable into a time
 * ranking, a keystroke-speed ranking and per-run reference figures closed by a summary line, and
 * Top99Shutsuryoku loads the table, picks the path and writes the text in code page 932. The rows
 * taken are counted once from the top while their Total lies in 10..999 s, and that count drives
 * all three sections. top99File builds report names and isTop99FileName recognises them, which
 * start-up's temporary-file removal relies on.
 */
#include "main/Top99.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Format.h"
#include "common/History.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/Utf8.h"

namespace yomi {

namespace {

const std::string kEol = "\r\n";
// Marks given to lap positions by the rank of their summed times: ☆ the smallest sum, ② to ⑦ the
// ones after it, ● the largest.
const char* const kRankMarks[8] = {"☆", "②", "③", "④", "⑤", "⑥", "⑦", "●"};

std::string level(float seconds, size_t width) { return rightAlign(GetLevel(seconds).LevelStr, width); }

// Lap k's mark: its level as a run of eight such laps, then "^" when faster
// than the first place's mean lap.
std::string lapMark(float lap, float firstMeanLap) { return level(lap * 8, 2) + (lap < firstMeanLap ? "^" : " "); }

std::string header() {
  return "順    記録　      Lap1      Lap2      Lap3    "
         "  Lap4      Lap5      Lap6      Lap7      Lap8    Ms   達成日";
}

// Equal adjacent totals share the first one's place: totals 40.1, 40.1 and 41.0 give places 1, 1
// and 3.
std::vector<int> places(const TimeTable& t, int count) {
  std::vector<int> p(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const size_t u = static_cast<size_t>(i);
    p[u] = i > 0 && t[u].Total == t[u - 1].Total ? p[u - 1] : i + 1;
  }
  return p;
}

// 2100 is 35 keystrokes a lap times 60 s: a 5.0 s lap gives 420.0; a lap of 0 or less shows 0.
double lapSpeed(float lap) { return lap > 0 ? 2100.0 / static_cast<double>(lap) : 0.0; }  // keystrokes per minute

}  // namespace

std::string Top99Text(int kategoriNo, const TimeTable& t) {
  // An invalid category number takes category 0's name.
  const std::string mei = kKategori[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)].name;
  int count = 0;
  while (count < kTop99MaxRuns) {
    const float total = t[static_cast<size_t>(count)].Total;
    // Written negated so that a NaN Total also ends the list; the empty-row value 999.9 ends it
    // too.
    if (!(total >= 10 && total <= 999)) break;
    ++count;
  }
  // Row 0's mean lap; when no row qualifies it is computed but never used.
  const float firstMeanLap = t[0].Total / 8;
  const std::vector<int> place = places(t, count);
  std::string out;

  out += mei + "　タイムランキング（１位の速度を超えるラップに[^]印を表示）" + kEol + header() + kEol;
  for (int i = 0; i < count; ++i) {
    const TimeRec& r = t[static_cast<size_t>(i)];
    std::string row = numberColumn(place[static_cast<size_t>(i)], "0", 2) + " " + singleColumn(r.Total, "#0.000", 7) +
                      level(r.Total, 3) + "  ";
    for (size_t k = 0; k < 8; ++k) {
      if (k) row += " ";
      row += singleColumn(r.Lap[k], "#0.000", 6) + lapMark(r.Lap[k], firstMeanLap);
    }
    row += "  " + numberColumn(r.Miss, "0", 2) + "  " + r.Tasseibi;
    out += row + kEol;
  }

  out += kEol + mei + "　打鍵速度ランキング" + kEol + header() + kEol;
  for (int i = 0; i < count; ++i) {
    const TimeRec& r = t[static_cast<size_t>(i)];
    // 16800 = 2100 x 8, keystrokes a minute over the whole run: a total of 42.0 gives 400.0.
    std::string row = numberColumn(place[static_cast<size_t>(i)], "0", 2) + "  " +
                      numberColumn(16800.0 / static_cast<double>(r.Total), "#0.0", 6) + " " + level(r.Total, 2) + "  ";
    for (size_t k = 0; k < 8; ++k) {
      if (k) row += " ";
      row += numberColumn(lapSpeed(r.Lap[k]), "#0.0", 6) + lapMark(r.Lap[k], firstMeanLap);
    }
    row += "  " + numberColumn(r.Miss, "0", 2) + "  " + r.Tasseibi;
    out += row + kEol;
  }

  out += kEol + mei + "　参考記録　☆:BestLap ●:WorstLap" + kEol;
  out += "順    記録　   １２３４５６７８  上位 7Lap  中位 6Lap  下位 7Lap　安定度" + kEol;
  std::array<double, 8> lapSums{};
  double stabilitySum = 0;
  double missSum = 0;
  for (int i = 0; i < count; ++i) {
    const TimeRec& r = t[static_cast<size_t>(i)];
    double s = 0;
    for (float lap : r.Lap) s += static_cast<double>(lap);
    // With all laps equal, best and worst both point at the first lap, and it shows ☆ because best
    // is tested first.
    const auto worst = std::max_element(r.Lap.begin(), r.Lap.end());  // first of equal laps
    const auto best = std::min_element(r.Lap.begin(), r.Lap.end());
    const double w = static_cast<double>(*worst);
    const double b = static_cast<double>(*best);
    std::string marks;
    for (auto it = r.Lap.begin(); it != r.Lap.end(); ++it) marks += it == best ? "☆" : it == worst ? "●" : "○";
    // Each figure scales the kept laps back to eight: laps summing 44 with a worst of 6 and a best
    // of 5 give 43.429, 44.000 and 44.571.
    const double best7 = (s - w) * 8 / 7;
    const double middle6 = (s - w - b) * 8 / 6;
    const double worst7 = (s - b) * 8 / 7;
    // The stability as the row shows it, read back, before "0.000" stands in
    // for a value that is not positive: a negative one lowers the mean.
    const double stability = Val(formatNumber(stabilityValue(r), "#0.000"));
    // This section numbers rows 1, 2, 3 in order, without shared places on ties.
    std::string row = numberColumn(i + 1, "0", 2) + " " + singleColumn(r.Total, "#0.000", 7) + level(r.Total, 3) +
                      "  " + marks + " " + numberColumn(best7, "#0.000", 7) + level(static_cast<float>(best7), 3) +
                      " " + numberColumn(middle6, "#0.000", 7) + level(static_cast<float>(middle6), 3) + " " +
                      numberColumn(worst7, "#0.000", 7) + level(static_cast<float>(worst7), 3) +
                      rightAlign(stabilityText(stability), 8) + "%";
    out += row + kEol;
    for (size_t k = 0; k < 8; ++k) lapSums[k] += static_cast<double>(r.Lap[k]);
    stabilitySum += stability;
    missSum += r.Miss;
  }

  // Lap positions ranked by their summed times, smallest first (the lower
  // lap number first on equal sums).
  std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return lapSums[static_cast<size_t>(a)] < lapSums[static_cast<size_t>(b)]; });
  std::array<std::string, 8> rankMark;
  // rankMark is ordered by lap position: if lap 3 has the smallest sum, the third mark of the line
  // is ☆.
  for (size_t rank = 0; rank < 8; ++rank) rankMark[static_cast<size_t>(order[rank])] = kRankMarks[rank];
  // n only keeps the division defined; with no rows both averages print 0.
  const double n = count > 0 ? count : 1;
  out += kEol + "全体 　　　　　";
  for (const std::string& m : rankMark) out += m;
  out += "　 　　　　                  　　" + numberColumn(count ? stabilitySum / n : 0, "#0.000", 8) + "%";
  out += "　　ミス平均" + numberColumn(count ? missSum / n : 0, "#0.0", 5) + "回" + kEol;
  return out;
}

std::filesystem::path top99File(const std::filesystem::path& programFolder, int kategoriNo, bool blnHidukeHozon,
                                const Date& today) {
  const std::string code = kKategori[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)].code;
  return programFolder / kTop99Folder / (code + (blnHidukeHozon ? formatYYMMDD(today) : std::string("TP99")) + ".txt");
}

bool isTop99FileName(std::string_view name) {
  // A four-letter code, then "TP99" or six digits, then ".txt": 12 or 14 characters, as top99File
  // makes them.
  if (name.size() != 12 && name.size() != 14) return false;
  const bool coded = std::any_of(kKategori.begin(), kKategori.end(),
                                 [name](const KategoriInfo& k) { return equalNoCaseAscii(name.substr(0, 4), k.code); });
  const std::string_view middle = name.substr(4, name.size() - 8);
  const bool dated = middle.size() == 6 && std::all_of(middle.begin(), middle.end(), [](char c) { return c >= '0' && c <= '9'; });
  return coded && (dated || equalNoCaseAscii(middle, "TP99")) && equalNoCaseAscii(name.substr(name.size() - 4), ".txt");
}

Top99Result Top99Shutsuryoku(const std::filesystem::path& programFolder, int kategoriNo, bool blnHidukeHozon,
                             const Date& today) {
  Top99Result r;
  const std::filesystem::path wanted = top99File(programFolder, kategoriNo, blnHidukeHozon, today);
  // Folder and file are each found ignoring letter case, so an existing report whose name differs
  // only in case is the one replaced.
  const std::filesystem::path dir = findFileNoCase(programFolder, kTop99Folder);
  r.path = findFileNoCase(dir, wanted.filename().string());
  const TimeTable t = loadTimeTable(programFolder, kategoriNo);
  r.error = writeWholeFile(r.path, toCp932Lossy(Top99Text(kategoriNo, t)));
  return r;
}

}  // namespace yomi
