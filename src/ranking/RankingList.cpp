/*
 * Turns a parsed ranking into list items, per-row ranks and level counts, and works out the
 * histogram geometry, colours and value texts for the ranking window. buildOverallList and
 * buildModeList walk one section's rows once. RunningRank gives each row its rank, and each user
 * row has its level written back into the RankingData before its item is formatted. Each
 * participant's level is counted through levelBar into LevelCounts. Those counts can then go to
 * drawHistogram, which places each bar with barLeft.
 */
#include "ranking/RankingList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/Format.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/Points.h"
#include "common/Utf8.h"

namespace yomi {

namespace {

// One text per bar: 0 is "-", 1..10 J..A, 11..20 SJ..SA, 21 SS, 22..31 XJ..XA, 32 XS, 33 XX,
// 34..38 ZJ..ZF.
constexpr std::string_view kBarLevels[kBars] = {
    "-",  "J",  "I",  "H",  "G",  "F",  "E",  "D",  "C",  "B",  "A",  "SJ", "SI",
    "SH", "SG", "SF", "SE", "SD", "SC", "SB", "SA", "SS", "XJ", "XI", "XH", "XG",
    "XF", "XE", "XD", "XC", "XB", "XA", "XS", "XX", "ZJ", "ZI", "ZH", "ZG", "ZF"};

// NaN also counts as missing, because the test is !(t > 0) rather than t <= 0.
bool missing(float t) { return !(t > 0) || t > 998.0f; }

std::string userLevel(float t) { return GetLevel(t).LevelStr; }

std::string userTimeText(float t) { return missing(t) ? "    -   " : rightAlign(formatSingle(t, "#0.000"), 7); }

// Rank counting over one table: rows with the same value text as the row above
// share its rank; only participants advance the position. A user row's
// "value" never equals a participant's, whatever the participant's text.
// The rows outlive the counting, so the previous value is only pointed at.
class RunningRank {
 public:
  int next(const RankRow& r) {
    // Two adjacent rows of different kinds never tie, so a participant just after a user row
    // starts a new rank. For example, A(100) gets rank 1, the Kanou row gets 2, and then B(100)
    // also gets 2.
    const bool same = m_any && r.kind == m_prevKind && (r.isUser() || r.value == *m_prevValue);
    if (!same) m_rank = m_position;
    if (!r.isUser()) ++m_position;
    m_any = true;
    m_prevKind = r.kind;
    // Points into the row itself, so the rows must not move or be freed until counting ends.
    m_prevValue = &r.value;
    return m_rank;
  }

 private:
  bool m_any = false;
  RowKind m_prevKind = RowKind::Participant;
  const std::string* m_prevValue = nullptr;
  int m_position = 1;
  int m_rank = 0;
};

std::string userPrefix(RowKind k) { return k == RowKind::Current ? "*** 現在の位置（" : "*** 到達可位置（"; }

}  // namespace

// Every row of a list is counted, so the bar comes from the text's letters
// (the table runs J..A, then SJ..SA, SS, XJ..XA, XS, XX, ZJ..ZF) and the
// table only confirms it.
int levelBar(const std::string& level, bool* zfPlus) {
  constexpr std::string_view kSteps = "JIHGFEDCBA";
  int bar = -1;
  if (level.size() == 1) {
    // An unknown letter makes find return npos, which casts to -1 and gives bar 0; the table check
    // below then rejects it because the text is not "-".
    bar = level[0] == '-' ? 0 : 1 + static_cast<int>(kSteps.find(level[0]));
  } else if (level.size() == 2) {
    const size_t step = kSteps.find(level[1]);
    if (step != std::string_view::npos) {
      // An unknown prefix gets base -100, so the bar stays negative and ends as -1. For example,
      // "SC" is 11 + 7 = 18.
      const int base = level[0] == 'S' ? 11 : level[0] == 'X' ? 22 : level[0] == 'Z' ? 34 : -100;
      bar = base + static_cast<int>(step);
      // ZE..ZA have no bars of their own. They fold into ZF (38) and set the ZF+ flag, returning
      // before the table check.
      if (level[0] == 'Z' && step > 4) {  // ZE..ZA
        if (zfPlus) *zfPlus = true;
        return 38;
      }
    } else if (level == "SS") {
      bar = 21;
    } else if (level == "XS") {
      bar = 32;
    } else if (level == "XX") {
      bar = 33;
    }
  }
  // Only a bar whose table text exactly equals the level is accepted; every other case returns -1.
  return bar >= 0 && bar < kBars && level == kBarLevels[bar] ? bar : -1;
}

std::string barName(int bar, bool zfPlus) {
  if (bar < 0 || bar >= kBars) return "";
  if (bar == 38 && zfPlus) return "ZF+";
  return std::string(kBarLevels[bar]);
}

void LevelCounts::count(const std::string& level) {
  // zfPlus is sticky: once any level of the list is ZE..ZA, it stays set for the whole count.
  const int b = levelBar(level, &zfPlus);
  if (b >= 0) ++c[static_cast<size_t>(b)];
}

std::string userOverallLevel(const std::array<float, 4>& t) {
  // If any one category has no time, the overall level is " -".
  for (float x : t)
    if (missing(x)) return " -";
  return GetLevel(overallMeanTime(t)).LevelStr;
}

namespace {

// `text` right-aligned in `width` characters, appended to `out`: the item
// texts are built in place, one allocation each.
void appendRight(std::string& out, std::string_view text, size_t width) {
  const size_t len = utf8Length(text);
  // Pads by UTF-8 character count, not by bytes. Text that is already wider is appended whole,
  // without cutting.
  if (len < width) out.append(width - len, ' ');
  out.append(text);
}

void appendRight(std::string& out, long long number, size_t width) {
  char digits[24];
  // 24 bytes hold any long long, including its sign.
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  appendRight(out, std::string_view(digits, static_cast<size_t>(end - digits)), width);
}

// A participant's item: rank (4), value (8), level (3), a space, the name.
std::string participantItem(int rank, std::string_view value, const RankRow& r) {
  std::string item;
  // 16 is the fixed widths 4 + 8 + 3 plus the separating space.
  item.reserve(16 + value.size() + r.level.size() + r.name.size());
  appendRight(item, rank, 4);
  appendRight(item, value, 8);
  appendRight(item, r.level, 3);
  item += ' ';
  item += r.name;
  return item;
}

// A user row's item: "*** 現在の位置（" value unit level (3) rank (5) "位）***".
std::string userItem(RowKind kind, std::string_view value, const char* unit, const std::string& level, int rank) {
  std::string item = userPrefix(kind);
  item += value;
  item += unit;
  appendRight(item, level, 3);
  appendRight(item, rank, 5);
  item += "位）***";
  return item;
}

}  // namespace

std::string overallItem(const RankRow& r, int rank, const UserValues& u) {
  if (!r.isUser()) return participantItem(rank, r.value, r);
  const bool cur = r.kind == RowKind::Current;
  // r.level must already be set, which the list builders do just before calling this.
  return userItem(r.kind, rightAlign(std::to_string(cur ? u.CurPoint : u.KanouPoint), 7), "点", r.level, rank);
}

std::string modeItem(const RankRow& r, int k, int rank, const UserValues& u) {
  // An out-of-range k is clamped so the arrays are never indexed past their ends.
  const size_t ku = static_cast<size_t>(std::clamp(k, 0, 3));
  if (r.isUser())
    return userItem(r.kind, userTimeText(r.kind == RowKind::Current ? u.CurTime[ku] : u.KanouTime[ku]), "秒", r.level,
                    rank);
  const double v = Val(r.value);
  // Any text whose value is 999 shows as a dash, so "999.0" does too.
  return participantItem(rank, v == 999.0 ? "    -   " : formatNumber(v, "#0.000"), r);
}

RankList buildOverallList(RankingData& d, const UserValues& u, bool withItems) {
  RankList out;
  if (withItems) out.items.reserve(d.SougouRank.size());
  out.ranks.reserve(d.SougouRank.size());
  RunningRank rr;
  for (RankRow& r : d.SougouRank) {
    const int rank = rr.next(r);
    out.ranks.push_back(rank);
    // User rows take their level from the user's times and are never counted in the histogram.
    if (r.isUser())
      r.level = userOverallLevel(r.kind == RowKind::Current ? u.CurTime : u.KanouTime);
    else
      out.counts.count(r.level);
    // With withItems false, only the ranks and counts are filled.
    if (withItems) out.items.push_back(overallItem(r, rank, u));
  }
  return out;
}

RankList buildModeList(RankingData& d, int k, const UserValues& u, bool withItems) {
  RankList out;
  // An out-of-range category gives an empty list and leaves d untouched.
  if (k < 0 || k > 3) return out;
  const size_t ku = static_cast<size_t>(k);
  std::vector<RankRow>& rows = d.ModeRank[ku];
  if (withItems) out.items.reserve(rows.size());
  out.ranks.reserve(rows.size());
  RunningRank rr;
  for (RankRow& r : rows) {
    const int rank = rr.next(r);
    out.ranks.push_back(rank);
    if (r.isUser())
      r.level = userLevel(r.kind == RowKind::Current ? u.CurTime[ku] : u.KanouTime[ku]);
    else
      out.counts.count(r.level);
    if (withItems) out.items.push_back(modeItem(r, k, rank, u));
  }
  return out;
}

std::string modeCaption(int k) {
  static const char* const c[4] = {"（基本常用）", "（カタカナ）", "（漢  字）", "（慣用こと）"};
  return k >= 0 && k < 4 ? c[k] : "";
}

int32_t categoryColour(int k) { return isValidKategori(k) ? kKategori[static_cast<size_t>(k)].colour : 0x404040; }

int barLeft(int bar, bool category) {
  int left = 120;
  // Starting at 120, each bar adds 90, but bars 1, 11, 21 and 31 add 180. For example, bar 11 is
  // at 120 + 180 + 9 × 90 + 180 = 1290.
  for (int i = 1; i <= bar; ++i) left += (i == 1 || i == 11 || i == 21 || i == 31) ? 180 : 90;
  return left + (category ? kCategoryShift : 0);
}

Histogram drawHistogram(const std::array<int, kBars>& c, bool category) {
  Histogram h;
  int m = 0;
  // The scale maximum leaves out bar 0, so a large "-" count cannot flatten the other bars.
  for (int i = 1; i < kBars; ++i) m = std::max(m, c[static_cast<size_t>(i)]);
  for (int i = 0; i < kBars; ++i) {
    BarGeom& b = h.bars[static_cast<size_t>(i)];
    b.left = barLeft(i, category);
    const int n = c[static_cast<size_t>(i)];
    b.visible = n != 0;
    // Bar 0 is drawn cut off at full height when it is taller than every other bar, or when it is
    // the only bar.
    if (i == 0 && n != 0 && (m == 0 || n > m)) {
      b.height = kBarFull;
      b.top = 150;  // cut off: drawn from a fixed top, with break marks
      h.breakMarks = true;
      continue;
    }
    // With no counts above bar 0, every other bar is hidden, and so is an empty bar 0.
    if (m == 0) {
      b.visible = false;
      continue;
    }
    // Heights scale to the tallest bar. A count of 3 with a maximum of 4 gets round(0.75 ×
    // kBarFull).
    b.height = static_cast<int>(std::lround(static_cast<double>(n) * kBarFull / m));
    b.top = kBarBase - b.height;
  }
  return h;
}

// For example, i = 5 and rows = 20 gives 2. Zero rows gives 0, avoiding a division by zero.
int overallSquare(int i, int rows) { return rows > 0 ? std::clamp(10 * i / rows, 0, 10) : 0; }
// The result always lies in 10..19. Dividing by rows + 1 keeps it under 20 before clamping.
int modeLoadSquare(int i, int rows) { return std::clamp(10 * i / (rows + 1) + 10, 10, 19); }
int refillSquare(int i, int rows) { return std::clamp(20 * i / (rows + 1), 0, 19); }

PanelColour pointsColour(double p) {
  if (p > 1100000) return PanelColour::Red;
  // Values between 1000000 and 1000001 fall through to ButtonText.
  if (p >= 1000001) return PanelColour::Blue;
  return PanelColour::ButtonText;
}

PanelColour timeColour(double t) {
  if (t < 36) return PanelColour::Red;
  if (t < 56) return PanelColour::Blue;
  return PanelColour::ButtonText;
}

std::string timeValueText(double t, bool hasTime, bool hensa, const CategoryStats& s, bool single) {
  if (!hensa) {
    if (!hasTime) return "-   秒";
    return (single ? formatSingle(static_cast<float>(t), "#0.000") : formatNumber(t, "#0.000")) + "秒";
  }
  if (!hasTime || !(t > 0) || !s.hasDeviation()) return "-   偏";
  // The score is 50 + 10 × (speed − mean) / SD, with speed = 16800 / t. For example, t = 42 gives
  // speed 400; with mean 350 and SD 50, that is 60.00.
  const float dev = static_cast<float>(50.0 + 10.0 * (16800.0 / t - s.SpeedAvg) / s.SpeedSD);
  if (!std::isfinite(dev)) return "-   偏";
  return formatSingle(dev, "#0.00") + "偏";
}

int32_t panelColourValue(PanelColour c) {
  switch (c) {
    case PanelColour::Red: return 0x0000FF;
    case PanelColour::Blue: return 0xFF0000;
    // ButtonText and any other value give -1.
    default: return -1;
  }
}

}  // namespace yomi
