#pragma once
// What the ranking window shows of the tables: level bars, the two lists'
// item texts with their running ranks, the histograms, the position panel's
// texts and colours, and the progress squares. All twips.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ranking/Ranking.h"

namespace yomi {

inline constexpr int kBars = 39;

// Bar 0..38 of a level text compared exactly; -1 for a text that names no bar
// ("ZS", " -", ""). "ZE".."ZA" count into bar 38 and set *zfPlus.
int levelBar(const std::string& level, bool* zfPlus = nullptr);
// "-", "J" .. "ZG", and bar 38 "ZF" or "ZF+".
std::string barName(int bar, bool zfPlus);

struct LevelCounts {
  std::array<int, kBars> c{};
  bool zfPlus = false;
  void count(const std::string& level);
};

struct RankList {
  std::vector<std::string> items;  // item k shows row k of the table
  std::vector<int> ranks;          // the running rank of row k
  LevelCounts counts;              // participants only
};

// The user's overall level: " -" when a time of either set is missing, else
// the level of (2 t0 + t1 + t2 + t3) / 5.
std::string userOverallLevel(const std::array<float, 4>& times);

// Build the overall list (List1) and the list of category k (List2). Both
// write the user's level into the user rows' level column. Without items, a
// list has its ranks and counts only: the item texts are the dear part, and a
// window shows only the few rows in view (overallItem and modeItem make the
// text of one row).
RankList buildOverallList(RankingData& d, const UserValues& u, bool withItems = true);
RankList buildModeList(RankingData& d, int k, const UserValues& u, bool withItems = true);
// The item of a row of the overall list or of category k's list, with its
// running rank; a user row's level must be filled (the builders do that).
std::string overallItem(const RankRow& r, int rank, const UserValues& u);
std::string modeItem(const RankRow& r, int k, int rank, const UserValues& u);

// "（基本常用）" .. "（慣用こと）", and the category colours (0xBBGGRR).
std::string modeCaption(int k);
int32_t categoryColour(int k);

// ---- histograms -------------------------------------------------------------
struct BarGeom {
  int left = 0, top = 600, height = 0;
  bool visible = false;
};
struct Histogram {
  std::array<BarGeom, kBars> bars{};
  bool breakMarks = false;  // bar 0 is cut off
};
inline constexpr int kBarWidth = 75;
inline constexpr int kBarBase = 600;
inline constexpr int kBarFull = 465;
inline constexpr int kCategoryShift = 4125;
// Left edge of bar i (overall from 120, category 4125 twips further right).
int barLeft(int bar, bool category);
Histogram drawHistogram(const std::array<int, kBars>& c, bool category);

// ---- progress squares ---------------------------------------------------------
// Loading display square filled before row i (1-based) of List1 (n = rows),
// of List2 during the load, and the refill display's square under List2.
int overallSquare(int i, int rows);
int modeLoadSquare(int i, int rows);
int refillSquare(int i, int rows);

// ---- the position panel ------------------------------------------------------
enum class PanelColour : uint8_t { ButtonText, Red, Blue };
struct PanelRow {
  std::string value, level, rank;
  PanelColour colour = PanelColour::ButtonText;
  friend bool operator==(const PanelRow&, const PanelRow&) = default;
};
PanelColour pointsColour(double points);
PanelColour timeColour(double seconds);
// A category value: time "#0.000秒" or deviation "#0.00偏"; "-   秒"/"-   偏"
// without a time (hasTime false) or, in deviation mode, without statistics.
// single: the time is the user's (a Single, formatted as one).
std::string timeValueText(double seconds, bool hasTime, bool hensa, const CategoryStats& s, bool single = false);
int32_t panelColourValue(PanelColour c);  // red / blue as 0xBBGGRR, -1 for the button text

}  // namespace yomi
