/*
 * Turns a category's sample file into per-line means and into what the per-kana statistics window
 * shows. loadKanaStats reads the file. computeKanaStats builds the vowel, row and kana groups
 * through makeGroup, which calls lineStat for each line and then findMarks. romeBetuView combines
 * the groups with a RomeState into captions, values, bar widths, fills and indicator colours.
 * romeClick advances that state; its flags decide when indicators leave their design colour, so
 * the view is rebuilt from the returned state after each click.
 */
#include "stats/KanaStats.h"

#include <algorithm>
#include <cmath>

#include "common/DisplaySize.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/Geometry.h"
#include "common/Kategori.h"
#include "common/Writable.h"

namespace yomi {

namespace {

// A NaN or infinite mean from a damaged file becomes 0.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

// Marks of one group: up to `most` fastest lines (smallest mean), then up to
// as many slowest (greatest mean) among the lines left. Only lines with
// samples and a mean above 0 take part, and at most half of them are marked
// of each kind, so a line is never fast and slow at once and no mark falls on
// a line without samples. Ties go to the lower line.
void findMarks(StatGroup& g, size_t most) {
  std::vector<int> candidates;
  for (size_t i = 0; i < g.lines.size(); ++i)
    if (g.lines[i].count > 0 && g.lines[i].time > 0) candidates.push_back(static_cast<int>(i));
  // At most half the candidates get each mark. For example, with 7 candidates and most 5, m =
  // min(5, 3) = 3 fast lines and 3 slow lines.
  const size_t m = std::min(most, candidates.size() / 2);
  auto time = [&](int i) { return g.lines[static_cast<size_t>(i)].time; };
  std::vector<int> byFast = candidates;
  // stable_sort keeps candidates with equal times in index order, which is how ties go to the
  // lower line.
  std::stable_sort(byFast.begin(), byFast.end(), [&](int a, int b) { return time(a) < time(b); });
  g.fast.assign(byFast.begin(), byFast.begin() + static_cast<std::ptrdiff_t>(m));
  // Fast lines are taken out before the slowest are chosen, so no line gets both marks.
  std::vector<int> rest;
  for (int i : candidates)
    if (std::find(g.fast.begin(), g.fast.end(), i) == g.fast.end()) rest.push_back(i);
  std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) { return time(a) > time(b); });
  g.slow.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(m));
}

template <size_t N, size_t M>
StatGroup makeGroup(const std::array<BptnSamples<N>, M>& records, size_t shown, size_t marks) {
  StatGroup g;
  // Only the first `shown` records are read, so shown must not exceed M.
  for (size_t i = 0; i < shown; ++i) {
    const LineStat s = lineStat(records[i]);
    g.lines.push_back(s);
    // Maxima start at 0, so a group whose lines have no samples keeps 0, and bars and values then
    // show 0.
    if (s.time > g.maxTime) g.maxTime = s.time;
    if (s.miss > g.maxMiss) g.maxMiss = s.miss;
  }
  findMarks(g, marks);
  return g;
}

// Forty slots per page. An empty string is a hidden slot, since kanaSlotVisible tests its first
// byte.
constexpr const char* kHiraPage1[kKanaSlots] = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ",
    "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ",
    "へ", "ほ", "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "",   ""};
constexpr const char* kKataPage1[kKanaSlots] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ",
    "ソ", "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ",
    "ヘ", "ホ", "マ", "ミ", "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "",   ""};
constexpr const char* kHiraPage2[kKanaSlots] = {
    "ら", "り", "る", "れ", "ろ", "わ", "を", "ん", "", "", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ", "", "",
    "っ", "",   "",   "",   "",   "゛", "゜", "",   "", "", "ー", "",   "",   "",   "",   "",   "",   "",   "", ""};
constexpr const char* kKataPage2[kKanaSlots] = {
    "ラ", "リ", "ル", "レ", "ロ", "ワ", "ヲ", "ン", "", "", "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "", "",
    "ッ", "",   "",   "",   "",   "゛", "゜", "",   "", "", "ー", "",   "",   "",   "",   "",   "",   "",   "", ""};
constexpr const char* kHiraBoin[kBoinShown] = {"あ", "い", "う", "え", "お"};
constexpr const char* kKataBoin[kBoinShown] = {"ア", "イ", "ウ", "エ", "オ"};
constexpr const char* kHiraGyou[kGyouShown] = {"あ", "か", "さ", "た", "な", "は", "ま", "や",
                                               "ら", "わ", "ぁ", "ゃ", "っ", "゛", "ー"};
constexpr const char* kKataGyou[kGyouShown] = {"ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ",
                                               "ラ", "ワ", "ァ", "ャ", "ッ", "゛", "ー"};

std::string sampleTip(int count) { return "サンプル数　" + std::to_string(count); }

// Width of a bar: full x ratio x value / maximum, kept within 0 .. full x
// ratio whatever a damaged file holds; 0 when the group has no maximum.
double barWidth(double full, double ratio, float value, float maximum) {
  // The negated test also catches a NaN maximum.
  if (!(maximum > 0)) return 0;
  const double w = full * ratio * static_cast<double>(value) / static_cast<double>(maximum);
  // A negative or NaN width becomes 0, and the width is capped at the full length. For example,
  // full 885, ratio 1, value 0.3 and maximum 0.6 give 442.5.
  if (!(w > 0)) return 0;
  return std::min(w, full * ratio);
}

bool contains(const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); }

// Time view of one line; the fill is the category colour, or a mark's colour.
StatLineView timeLine(const LineStat& s, float maxTime, double full, double ratio, int32_t fill) {
  StatLineView v;
  // The value shows 0 whenever the group has no positive maximum. The line turns grey when the
  // formatted text is "0.000", which also greys means too small to show.
  v.value = formatSingle(maxTime > 0 ? s.time : 0.0f, "#0.000");
  v.barTwips = barWidth(full, ratio, s.time, maxTime);
  v.fill = fill;
  v.grey = v.value == "0.000";
  v.tooltip = sampleTip(s.count);
  return v;
}

StatLineView missLine(const LineStat& s, float maxMiss, double full, double ratio) {
  StatLineView v;
  v.value = formatSingle(maxMiss > 0 ? s.miss : 0.0f, "#0.000");
  v.barTwips = barWidth(full, ratio, s.miss, maxMiss);
  v.fill = kStatRed;
  v.tooltip = sampleTip(s.count);
  return v;
}

int32_t markFill(const StatGroup& g, int line, int32_t normal) {
  if (contains(g.slow, line)) return kStatPink;
  if (contains(g.fast, line)) return kStatLightBlue;
  return normal;
}

}  // namespace

template <size_t N>
LineStat lineStat(const BptnSamples<N>& r) {
  LineStat s;
  // The means divide the sums of the first n Time and Miss entries by n, the sample count given by
  // r.count().
  const size_t n = r.count();
  if (n == 0) return s;
  float t = 0, m = 0;
  for (size_t i = 0; i < n; ++i) {
    t += r.Time[i];
    m += r.Miss[i];
  }
  s.count = static_cast<int>(n);
  s.time = finiteOrZero(t / static_cast<float>(n));
  s.miss = finiteOrZero(m / static_cast<float>(n));
  return s;
}
// The template is defined only in this file, so each sample size used elsewhere is instantiated
// here.
template LineStat lineStat(const BptnSamples<50>&);
template LineStat lineStat(const BptnSamples<100>&);
template LineStat lineStat(const BptnSamples<200>&);

KanaStats computeKanaStats(const BptnFile& f) {
  KanaStats st;
  // Mark limits per group: 1 vowel, 2 rows, 5 kana.
  st.boin = makeGroup(f.Boin, kBoinShown, 1);
  st.gyou = makeGroup(f.Gyou, kGyouShown, 2);
  st.kana = makeGroup(f.Kana, kKanaShown, 5);
  return st;
}

// Clicking the current page or the current view returns the state unchanged, as a disabled button
// would. A page click sets only pageIndicatorsSet; a view click sets both flags.
RomeState romeClick(RomeState s, RomeButton b) {
  switch (b) {
    case RomeButton::Page1:
      if (s.page == 1) return s;
      s.page = 1;
      s.pageIndicatorsSet = true;
      break;
    case RomeButton::Page2:
      if (s.page == 2) return s;
      s.page = 2;
      s.pageIndicatorsSet = true;
      break;
    case RomeButton::Command3:
      if (!s.missView) return s;
      s.missView = false;
      s.pageIndicatorsSet = s.missIndicatorSet = true;
      break;
    case RomeButton::Command2:
      if (s.missView) return s;
      s.missView = true;
      s.pageIndicatorsSet = s.missIndicatorSet = true;
      break;
    case RomeButton::Command1:
      s.closed = true;
      break;
  }
  return s;
}

std::string romeBetuTitle(int kategoriNo) {
  if (!isValidKategori(kategoriNo)) kategoriNo = 0;
  // Category 3 uses "かな字別成績"; every other category uses "かな別成績".
  const char* head = kategoriNo == 3 ? "かな字別成績" : "かな別成績";
  return std::string(head) + " 〔 " + kKategori[static_cast<size_t>(kategoriNo)].name + " 〕";
}

bool kanaSlotVisible(int page, int slot) {
  if (slot < 0 || slot >= kKanaSlots) return false;
  const auto* table = page == 2 ? kHiraPage2 : kHiraPage1;
  // Visibility is read from the hiragana tables only, whose empty slots match the katakana ones.
  // Any page other than 2 counts as page 1.
  return *table[slot] != '\0';
}

std::string kanaSlotCaption(int kategoriNo, int page, int slot) {
  if (slot < 0 || slot >= kKanaSlots) return {};
  // Only category 1 gets katakana captions.
  const bool kata = kategoriNo == 1;
  if (page == 2) return (kata ? kKataPage2 : kHiraPage2)[slot];
  return (kata ? kKataPage1 : kHiraPage1)[slot];
}

std::string boinCaption(int kategoriNo, int v) {
  if (v < 0 || v >= kBoinShown) return {};
  return (kategoriNo == 1 ? kKataBoin : kHiraBoin)[v];
}

std::string gyouCaption(int kategoriNo, int r) {
  if (r < 0 || r >= kGyouShown) return {};
  return (kategoriNo == 1 ? kKataGyou : kHiraGyou)[r];
}

double romeBetuSizeRatio(int gamenSize) {
  static constexpr SizeFactors kFactors{1.357, 1.286, 1.143, 1.0, 0.929};
  return sizeFactor(kFactors, gamenSize);
}

RomeBetuView romeBetuView(const KanaStats& st, const RomeState& s, int kategoriNo, int gamenSize) {
  if (!isValidKategori(kategoriNo)) kategoriNo = 0;
  const double ratio = romeBetuSizeRatio(gamenSize);
  const int32_t colour = kKategori[static_cast<size_t>(kategoriNo)].colour;
  // Any page value other than 2 is shown as page 1, matching kanaSlotVisible.
  const int page = s.page == 2 ? 2 : 1;
  RomeBetuView v;
  v.title = romeBetuTitle(kategoriNo);
  v.page1Enabled = page != 1;
  v.page2Enabled = page != 2;
  v.command3Enabled = s.missView;
  v.command2Enabled = !s.missView;
  // Indicator "1" is never in the normal colour: red on page 1, black otherwise. "2" and "ﾐｽ" keep
  // the normal colour until a click sets their flag.
  v.indicator[0] = page == 1 ? kStatRed : kStatBlack;
  v.indicator[1] = page == 2 ? kStatRed : (s.pageIndicatorsSet ? kStatBlack : kStatNormal);
  v.indicator[2] = s.missView ? kStatRed : (s.missIndicatorSet ? kStatBlack : kStatNormal);
  // Font size for kana slot 26, whose caption changes between pages.
  if (gamenSize == 5)
    v.romaji26Font = page == 2 ? 14 : 8;
  else if (gamenSize >= 1 && gamenSize <= 3)
    v.romaji26Font = scaledFontSize(9, gamenSize);
  else
    v.romaji26Font = page == 2 ? 14 : 9;

  // Vowels and rows: the grey of a line without samples is the time view's in
  // both views.
  auto group = [&](const StatGroup& g, auto& out, double full, auto caption) {
    for (size_t i = 0; i < out.size(); ++i) {
      const LineStat& ls = g.lines[i];
      const StatLineView t = timeLine(ls, g.maxTime, full, ratio, markFill(g, static_cast<int>(i), colour));
      // Miss view bars are red with no marks. The grey flag is copied from the time line, so a
      // line with no samples looks the same in both views.
      out[i] = s.missView ? missLine(ls, g.maxMiss, full, ratio) : t;
      out[i].grey = t.grey;
      out[i].caption = caption(kategoriNo, static_cast<int>(i));
    }
  };
  group(st.boin, v.boin, kBoinBarTwips, boinCaption);
  group(st.gyou, v.gyou, kGyouBarTwips, gyouCaption);

  for (int slot = 0; slot < kKanaSlots; ++slot) {
    // Page 2, slot 3 reads kana record 43.
    const int record = (page - 1) * kKanaSlots + slot;
    const LineStat& ls = st.kana.lines[static_cast<size_t>(record)];
    StatLineView& out = v.kana[static_cast<size_t>(slot)];
    if (s.missView) {
      out = missLine(ls, st.kana.maxMiss, kKanaBarTwips, ratio);
      // In the miss view a kana line is grey only when it has no samples, unlike the vowel and row
      // lines.
      out.grey = ls.count == 0;
    } else {
      out = timeLine(ls, st.kana.maxTime, kKanaBarTwips, ratio, markFill(st.kana, record, colour));
    }
    out.caption = kanaSlotCaption(kategoriNo, page, slot);
    out.visible = kanaSlotVisible(page, slot);
  }
  return v;
}

}  // namespace yomi

namespace yomi {

KanaStats loadKanaStats(const std::filesystem::path& folder, int kategoriNo) {
  const std::filesystem::path path = findFileNoCase(folder, kategoriFileName("Bptn", kategoriNo));
  (void)ensureRecordFile(path);  // nothing to show when it fails: the file then reads as empty
  BptnFile f;
  // The file is decoded from whatever bytes readWholeFile returns; lineStat then skips records
  // with no samples.
  decodeBptnFile(readWholeFile(path), f);
  return computeKanaStats(f);
}

}  // namespace yomi
