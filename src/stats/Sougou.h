#pragma once
// The overall results across the four categories: per view (0 best runs of
// any kind, 1 with at most three misses, 2 without misses) the best time and
// date of each category, and everything the window shows from them: times,
// levels, points, dates, the total and the latest date, the overall level on
// its points scale, and the class.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/DtldRec.h"
#include "common/TimeRec.h"

namespace yomi {

inline constexpr int kSougouViews = 3;

struct SougouBest {
  std::array<float, 4> BestTime{};       // seconds; 0 = no run
  std::array<std::string, 4> BestDate;   // "yy.mm.dd" (" *" kept in view 0), "-" or ""
};

// A category's best of view 0 from row 0 of its top table.
void bestFromTopRow(const TimeRec& row0, float& time, std::string& date);
// A category's best of view 1 (records 2 and 3 of its detail file, the
// faster one; equal times keep record 2) or view 2 (record 2).
void bestFromDetail(const DtldRec& noMiss, const DtldRec& fewMiss, int view, float& time, std::string& date);

// Reads the files of a view from the program folder; a missing file is
// created empty first, a short one reads zeros.
SougouBest loadSougouBest(const std::filesystem::path& folder, int view);

struct SougouColumn {
  std::string time;    // "#0.000" or "- "
  std::string level;   // level text or "-"
  std::string levelFont;
  std::string points;  // digits or "- "
  std::string date;    // the best's date or "-"
  int64_t ModePoint = 0;
};

// Class names from the fastest, as stacked in the window.
inline constexpr const char* kSougouClasses[4] = {"Machine", "Genius", "Professional", "Amateur"};

struct SougouView {
  std::string caption, frame2, frame1;  // window, upper frame, lower frame
  std::array<SougouColumn, 4> columns;
  std::string total;                    // Label1(0)
  std::string latest;                   // Label13
  bool messageShown = false;            // Label10 instead of the scale
  std::string message;
  // The scale (when shown).
  std::string level, levelFont;         // overall level, in both boxes
  bool boxLeft = false;                 // the level box left of the middle (else right)
  std::string upper, upperFont;         // lblTopLevel(5): the next faster level
  std::string lower, lowerFont;         // lblTopLevel(6): the next slower level
  int64_t NokoriPoint = 0;              // kept within 0 .. the band
  std::string need;                     // Label8(0): NokoriPoint + 1
  bool markerShown = false;             // the ▼ (not for "-")
  double markerLeft = 0;                // twips from the lower frame's left edge
  int classIndex = -1;                  // kSougouClasses, -1 none
};

// SizeRatio of this window by display size (1 for any other value).
double sougouSizeRatio(int gamenSize);

SougouView sougouView(const SougouBest& best, int view, int gamenSize);

// The ▼'s left for 0 (above the left tick) .. band (above the right tick),
// twips from the lower frame's left edge.
double sougouMarkerLeft(int64_t nokori, int64_t band, double sizeRatio);

}  // namespace yomi
