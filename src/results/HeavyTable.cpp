/*
 * Fills the cells of the heavy-user statistics table: row 0 the run's total, rows 1 to 8 its laps,
 * rows 9 and 10 projections and best-lap sums. heavyOpening builds the table from the shown run
 * alone; heavyApplyLoad then fills the compared columns, places and percentages from the loaded
 * lists and lets IroWake colour them. hikakuKey turns a digit key into a list index, and
 * HikakuHyouji refills the compared columns with that entry or the average of the best 99. Both
 * end in lapMarks, so the "+" and "*" marks follow the compared total in place.
 */
#include "results/HeavyTable.h"

#include <algorithm>
#include <numeric>

#include "common/Format.h"
#include "common/Level.h"

namespace yomi {

namespace {

// Keystrokes per minute from a time: 16800 for a run, 2100 for a lap.
std::string speedText(double keystrokeMinutes, double seconds) {
  // A 60-second run gives 16800 / 60 = 280.00; a time of zero or less leaves the cell empty.
  return seconds > 0 ? formatNumber(keystrokeMinutes / seconds, "0.00") : std::string();
}

std::string levelOf(double seconds) { return GetLevel(static_cast<float>(seconds)).LevelStr; }

std::string percentText(double numerator, double denominator) {
  // 300 against 320 gives 93.75.
  return denominator > 0 ? formatNumber(numerator * 100 / denominator, "0.00") : std::string();
}

// Thousandths of a shown time, as "00.000" rounds it. A text no time can have
// (a damaged record shows 1e30 or an infinity in full) reads as a time slower
// than any run, and eight of them still add up within range.
constexpr int64_t kBeyondAnyMillis = 1'000'000'000'000'000;
int64_t shownMillis(const std::string& text) {
  return storedInt64(roundHalfAway(Val(text) * 1000), -kBeyondAnyMillis, kBeyondAnyMillis, kBeyondAnyMillis);
}

// 1-based place of the first entry whose text equals `text` (surrounding
// spaces aside), when that place is at most `last`; 0 when there is none.
size_t placeOfText(const std::vector<int32_t>& list, const std::string& text, size_t last) {
  const int32_t ms = millisOfText(text);
  if (ms < 0) return 0;
  // The list is ascending, so lower_bound finds the first equal entry: in {100, 200, 200, 300} the
  // text of 200 is at place 2.
  const auto it = std::lower_bound(list.begin(), list.end(), ms);
  if (it == list.end() || *it != ms) return 0;
  const size_t place = static_cast<size_t>(it - list.begin()) + 1;
  return place <= last ? place : 0;
}

std::string placeText(size_t place, const char* none) { return place > 0 ? std::to_string(place) : none; }

// The 4 comparison cells of a row.
void setComparisonColour(HeavyTable& t, size_t row, uint32_t colour) {
  t.lblTimeB[row].colour = colour;
  t.lblLvB[row].colour = colour;
  t.lblSpeedB[row].colour = colour;
  t.lblJunC[row].colour = colour;
}

// Lap k is faster than the average lap of the compared total.
bool beatsComparedTotal(const HeavyTable& t, size_t k) {
  // With a compared total of 40.000 a lap under 5.000 gets "+"; an empty compared total gives
  // none.
  return !t.lblTimeB[0].text.empty() && Val(t.lblTime[k].text) < Val(t.lblTimeB[0].text) / 8;
}

// "+" on every lap faster than the compared total's average lap; with none,
// "*" on the fastest lap of the shown run (the lowest-numbered of equal ones).
void lapMarks(HeavyTable& t) {
  bool plus = false;
  for (size_t k = 1; k <= 8; ++k) {
    // Every lap cell is rewritten, so marks from an earlier comparison are cleared.
    t.lblRekidai[k].text = "+";
    t.lblRekidai[k].visible = beatsComparedTotal(t, k);
    plus = plus || t.lblRekidai[k].visible;
  }
  if (!plus) {
    HeavyCell& star = t.lblRekidai[static_cast<size_t>(t.lapOrder[0])];
    star.text = "*";
    star.visible = true;
  }
}

void colourByPercent(HeavyCell& c, double red, double blue) {
  if (c.text.empty()) return;
  const double v = Val(c.text);
  // Below `blue` the colour is left as it was, not reset.
  if (v >= red) c.colour = kHeavyRed;
  else if (v >= blue) c.colour = kHeavyBlue;
}

void colourByPlace(HeavyCell& c, double runs) {
  const double p = Val(c.text);
  if (p == 0) return;
  // With 1000 runs, places 1 to 10 are red and 11 to 50 blue; a place reading as 0 is left alone.
  if (p <= runs * 0.01) c.colour = kHeavyRed;
  else if (p <= runs * 0.05) c.colour = kHeavyBlue;
}

bool isPlaceOne(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text == "1";
}

}  // namespace

int heavyRowY(int row) {
  // Rows 1 to 8 go from 600 in steps of 330, so row 8 is at 2910; any row past 9 falls to 4080.
  if (row == 0) return 3360;
  if (row >= 1 && row <= 8) return 600 + 330 * (row - 1);
  return row == 9 ? 3840 : 4080;
}

HeavyTable heavyOpening(const HeavySource& src) {
  HeavyTable t;
  t.caption = src.caption + " 補足データ";
  for (size_t r = 0; r <= 10; ++r) {
    for (auto* col : {&t.lblLv, &t.lblLvB}) (*col)[r].align = CellAlign::Centre;
    t.lblRekidai[r].visible = false;
    t.lblRekidai[r].align = CellAlign::Centre;
    if (r >= 9) {
      // Rows 9 and 10 are derived values, drawn in the darker colour.
      for (auto* col : {&t.lblTime, &t.lblLv, &t.lblSpeed, &t.lblPB, &t.lblJunB, &t.lblTimeB, &t.lblLvB,
                        &t.lblSpeedB})
        (*col)[r].colour = kSys3DDkShadow;
    }
  }
  setComparisonColour(t, 0, kHeavyRed);
  for (size_t r = 0; r < t.lblLap.size(); ++r) {
    t.lblLap[r].align = CellAlign::Centre;
    if (r >= 9) t.lblLap[r].colour = kSys3DDkShadow;
  }
  t.lblLap[0].text = "全";
  for (size_t k = 1; k <= 8; ++k) t.lblLap[k].text = std::to_string(k);
  t.lblLap[9].text = "参";
  t.lblLap[10].text = "参";
  t.lblLap[11].align = t.lblLap[12].align = CellAlign::Left;

  t.lblTime[0].text = src.time;
  t.lblLv[0].text = src.grade;
  t.lblSpeed[0].text = speedText(16800, Val(src.time));
  std::array<int64_t, 9> ms{};
  for (size_t k = 1; k <= 8; ++k) {
    t.lblTime[k].text = src.laps[k - 1];
    t.lblLv[k].text = src.lapLevels[k - 1];
    t.lblSpeed[k].text = speedText(2100, Val(src.laps[k - 1]));
    // Thousandths keep the projection sums exact and the order true to the shown rounding.
    ms[k] = shownMillis(src.laps[k - 1]);
  }
  std::iota(t.lapOrder.begin(), t.lapOrder.end(), 1);
  // Stable, so among equal times lower-numbered laps come first and lapOrder[7] is the slowest.
  std::stable_sort(t.lapOrder.begin(), t.lapOrder.end(),
                   [&](int a, int b) { return ms[static_cast<size_t>(a)] < ms[static_cast<size_t>(b)]; });

  // Projections: the fastest seven (six) laps scaled to eight.
  for (size_t row : {9, 10}) {
    const size_t kept = row == 9 ? 7 : 6;
    int64_t sum = 0;
    for (size_t i = 0; i < kept; ++i) sum += ms[static_cast<size_t>(t.lapOrder[i])];
    // Seven fastest laps adding to 35.000 give 35 × 8 / 7 = 40.000.
    const std::string text = formatNumber(static_cast<double>(sum) / 1000 * 8 / static_cast<double>(kept), "0.000");
    t.lblTime[row].text = text;
    t.lblLv[row].text = levelOf(Val(text));
    t.lblSpeed[row].text = speedText(16800, Val(text));
  }
  // Row 9 leaves out the slowest lap, row 10 the two slowest; these cells name them.
  t.lblLap[11].text = "w/o " + std::to_string(t.lapOrder[7]);
  t.lblLap[12].text = "w/o " + std::to_string(t.lapOrder[6]) + " " + std::to_string(t.lapOrder[7]);
  return t;
}

void heavyApplyLoad(HeavyTable& t, const HeavyLists& lists) {
  const std::vector<int32_t>& totals = lists.col[0];
  const std::vector<int32_t>& all = lists.col[kAllLaps];
  for (size_t k = 1; k <= 8; ++k) {
    const std::vector<int32_t>& lap = lists.col[k];
    if (!lap.empty()) {
      t.lblTimeB[k].text = millisText(lap[0], 6);
      const double v = lap[0] / 1000.0;
      // Eight times the lap, so the lap is graded like a whole run at that pace.
      t.lblLvB[k].text = levelOf(8 * v);
      t.lblSpeedB[k].text = speedText(2100, v);
      // The compared best's place among laps of any position shows only up to 999, else "- ".
      t.lblJunC[k].text = placeText(placeOfText(all, t.lblTimeB[k].text, 999), "- ");
    } else {
      t.lblTimeB[k].text = t.lblLvB[k].text = t.lblSpeedB[k].text = t.lblJunC[k].text = "";
    }
    // A limit of cap + 1 admits any place in the list, so "-- " means the time is not among the
    // kept values.
    t.lblJunA[k].text = placeText(placeOfText(lap, t.lblTime[k].text, kHeavyListCap + 1), "-- ");
    t.lblJunB[k].text = placeText(placeOfText(all, t.lblTime[k].text, kHeavyListCap + 1), "-- ");
    t.lblPA[k].text = t.lblSpeedB[k].text.empty() ? "" : percentText(Val(t.lblSpeed[k].text), Val(t.lblSpeedB[k].text));
    // Best lap of any position over this lap: 4.5 against 5.0 gives 90.00.
    t.lblPB[k].text = all.empty() ? "" : percentText(all[0] / 1000.0, Val(t.lblTime[k].text));
  }
  if (!totals.empty()) {
    t.lblTimeB[0].text = millisText(totals[0], 7);
    const double v = totals[0] / 1000.0;
    t.lblLvB[0].text = levelOf(v);
    t.lblSpeedB[0].text = speedText(16800, v);
    // The compared total is the best, so its place is 1.
    t.lblJunC[0].text = "1";
  }
  t.lblJunB[0].text = placeText(placeOfText(totals, t.lblTime[0].text, kHeavyListCap + 1), "-- ");
  for (size_t row : {9, 10}) {
    const double v = Val(t.lblTime[row].text);
    // The place a projection would take: in {39.000, 40.500, 41.000} a projection of 40.000 lands
    // at 2.
    const auto it = std::find_if(totals.begin(), totals.end(), [&](int32_t ms) { return ms / 1000.0 >= v; });
    t.lblJunB[row].text = placeText(it == totals.end() ? 0 : static_cast<size_t>(it - totals.begin()) + 1, "-- ");
  }
  // The kept totals, at most 9999; IroWake reads this back as the run count.
  t.lblNo = std::to_string(totals.size());
  for (size_t row : {0, 9, 10})
    t.lblPB[row].text = totals.empty() ? "" : percentText(totals[0] / 1000.0, Val(t.lblTime[row].text));
  // Row 9: the best lap of each position; row 10: the eight fastest laps of any position.
  const bool lapsThere = !lists.col[1].empty();
  int64_t bestOfEach = 0, fastestEight = 0;
  for (size_t k = 1; k <= 8 && lapsThere; ++k) bestOfEach += lists.col[k][0];
  for (size_t i = 0; i < 8 && i < all.size(); ++i) fastestEight += all[i];
  const std::array<std::pair<size_t, std::string>, 2> sums{{
      {9, lapsThere ? millisText(static_cast<int32_t>(bestOfEach), 0) : ""},
      {10, all.size() >= 8 ? millisText(static_cast<int32_t>(fastestEight), 0) : ""},
  }};
  for (const auto& [row, text] : sums) {
    t.lblTimeB[row].text = text;
    t.lblLvB[row].text = text.empty() ? "" : levelOf(Val(text));
    t.lblSpeedB[row].text = text.empty() ? "" : speedText(16800, Val(text));
  }
  IroWake(t);
}

void IroWake(HeavyTable& t) {
  const double runs = Val(t.lblNo);
  for (size_t k = 1; k <= 8; ++k) {
    colourByPercent(t.lblPA[k], 95, 85);
    colourByPercent(t.lblPB[k], 95, 85);
    colourByPlace(t.lblJunA[k], runs);
    // The all-laps list holds eight entries per run, so its bands are eight times wider.
    colourByPlace(t.lblJunB[k], runs * 8);
    // A compared best that is also the fastest lap of any position turns its row red.
    if (isPlaceOne(t.lblJunC[k].text)) setComparisonColour(t, k, kHeavyRed);
  }
  // The total uses stricter bands, 97 and 91.
  colourByPercent(t.lblPB[0], 97, 91);
  colourByPlace(t.lblJunB[0], runs);
  lapMarks(t);
}

std::optional<HikakuKey> hikakuKey(int keyCode) {
  static constexpr std::array<const char*, 9> headers{"Best Record", "2nd Record", "3rd Record",
                                                      "4th Record",  "5th Record", "6th Record",
                                                      "7th Record",  "8th Record", "9th Record"};
  int digit = -1;
  // Both ranges map to digits 0 to 9.
  if (keyCode >= 48 && keyCode <= 57) digit = keyCode - 48;
  else if (keyCode >= 96 && keyCode <= 105) digit = keyCode - 96;
  if (digit < 0) return std::nullopt;
  // 0 selects the average of the best 99, coded as 99; digit d selects entry d − 1, so 1 is the
  // best.
  if (digit == 0) return HikakuKey{99, "Average 99"};
  return HikakuKey{digit - 1, headers[static_cast<size_t>(digit - 1)]};
}

void HikakuHyouji(HeavyTable& t, const HeavyLists& lists, int n) {
  const bool average = n == 99;
  const std::vector<int32_t>& all = lists.col[kAllLaps];
  // The value of a row's list for this key, as its text; "" when the history
  // holds none.
  auto chosen = [&](size_t c) -> std::string {
    const std::vector<int32_t>& list = lists.col[c];
    if (average) {
      // With fewer than 99 entries the average is over those present: 50 entries give the mean of
      // 50.
      const size_t count = std::min<size_t>(99, list.size());
      if (count == 0) return {};
      const int64_t sum = std::accumulate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), int64_t{0});
      return formatNumber(static_cast<double>(sum) / static_cast<double>(count) / 1000, "0.000");
    }
    const size_t i = static_cast<size_t>(n);
    return i < list.size() ? millisText(list[i], c == 0 ? 7 : 6) : std::string();
  };
  auto fill = [&](size_t row, const std::string& text, double seconds, double keystrokeMinutes) {
    t.lblTimeB[row].text = text;
    t.lblLvB[row].text = text.empty() ? "" : levelOf(seconds);
    t.lblSpeedB[row].text = text.empty() ? "" : speedText(keystrokeMinutes, Val(text));
  };
  bool allLaps = true;
  double lapSum = 0;
  for (size_t k = 1; k <= 8; ++k) {
    const std::string text = chosen(k);
    fill(k, text, 8 * Val(text), 2100);
    t.lblJunC[k].align = average ? CellAlign::Left : CellAlign::Right;
    t.lblJunC[k].text = text.empty() ? "" : placeText(placeOfText(all, text, 999), "- ");
    allLaps = allLaps && !text.empty();
    lapSum += Val(text);
  }
  const std::string total = chosen(0);
  fill(0, total, Val(total), 16800);
  t.lblJunC[0].text = average ? "- " : std::to_string(n + 1);
  // Row 9 sums the eight compared laps only when all exist.
  const std::string sum = allLaps ? formatNumber(lapSum, "0.000") : std::string();
  fill(9, sum, Val(sum), 16800);

  // The fastest of the eight compared laps is red.
  std::array<size_t, 8> rows{};
  std::iota(rows.begin(), rows.end(), size_t{1});
  std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
    const bool ea = t.lblTimeB[a].text.empty(), eb = t.lblTimeB[b].text.empty();
    // Empty cells sort last, the rest by time, ties in lap order.
    if (ea != eb) return eb;
    return shownMillis(t.lblTimeB[a].text) < shownMillis(t.lblTimeB[b].text);
  });
  // Reset first, as an earlier key may have marked another lap.
  for (size_t k = 1; k <= 8; ++k) setComparisonColour(t, k, kSysWindowText);
  if (!t.lblTimeB[rows[0]].text.empty()) setComparisonColour(t, rows[0], kHeavyRed);
  if (average && allLaps) {
    static constexpr std::array<const char*, 8> marks{" ☆", " ②", " ③", " ④", " ⑤", " ⑥", " ⑦", " ●"};
    // Under the average, marks rank the laps from fastest (☆) to slowest (●).
    for (size_t i = 0; i < 8; ++i) t.lblJunC[rows[i]].text = marks[i];
  }
  for (size_t k = 1; k <= 8; ++k)
    t.lblPA[k].text = t.lblSpeedB[k].text.empty() ? "" : percentText(Val(t.lblSpeed[k].text), Val(t.lblSpeedB[k].text));
  // The marks now measure laps against the newly compared total.
  lapMarks(t);
}

}  // namespace yomi
