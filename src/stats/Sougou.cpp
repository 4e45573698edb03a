/*
 * Builds the overall-results view. For each of the four categories it loads a best time and date,
 * from the time table's top row in view 0 or from the detail table in the other views, and turns
 * the four into level, points, time and date texts. Only when every category has points does it
 * add the class, the overall level with its neighbours, the points still needed and where the
 * marker sits on the bar.
 */
#include "stats/Sougou.h"

#include <algorithm>

#include "common/DateTime.h"
#include "common/DisplaySize.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/Messages.h"
#include "common/Points.h"
#include "common/TimeFile.h"
#include "common/Writable.h"

namespace yomi {

namespace {

struct ViewCaptions {
  const char* window;
  const char* frame2;
  const char* frame1;
};
constexpr ViewCaptions kCaptions[kSougouViews] = {
    {"ヨミウチミナモ　　総合成績", "各モードの成績", "総合成績"},
    {"ヨミウチミナモ　　ミス３回（約１％）以内総合成績", "各モードのミス３回（約１％）以内総合成績",
     "ミス３回（約１％）以内総合成績"},
    {"ヨミウチミナモ　　ノーミス総合成績", "各モードのノーミス成績", "ノーミス総合成績"},
};

// A stored time that is not a finite number above 0 is no run.
float runTime(float t) { return isRunTime(t) ? t : 0.0f; }

size_t levelIndex(const std::string& text) {
  const auto& texts = levelTexts();
  // Returns texts.size() when the text is not in the list.
  return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

const char* neighbourFont(const std::string& level) { return level.size() == 2 ? kFontGothic : kFontPGothic; }

}  // namespace

void bestFromTopRow(const TimeRec& row0, float& time, std::string& date) {
  time = runTime(row0.Total);
  date = time > 0 ? row0.Tasseibi : std::string();
}

void bestFromDetail(const DtldRec& noMiss, const DtldRec& fewMiss, int view, float& time, std::string& date) {
  const float t2 = runTime(noMiss.TotalTime);
  const float t3 = runTime(fewMiss.TotalTime);
  const DtldRec* chosen = &noMiss;
  // View 1 takes the few-miss record when there is no no-miss time or the few-miss time is faster:
  // no-miss 80.5 and few-miss 78.2 give 78.2. Other views keep the no-miss record.
  if (view == 1 && (t2 == 0 || (t3 != 0 && t3 < t2))) chosen = &fewMiss;
  time = runTime(chosen->TotalTime);
  // Day numbers of 100 or below count as no date and show "-".
  date = chosen->JunDate > 100 ? formatYYDotMMDotDD(dateFromDayNumber(chosen->JunDate)) : "-";
}

SougouBest loadSougouBest(const std::filesystem::path& folder, int view) {
  SougouBest b;
  for (int k = 0; k < 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    const char* prefix = view == 0 ? "Time" : "Dtld";
    (void)ensureRecordFile(findFileNoCase(folder, kategoriFileName(prefix, k)));  // not made: it reads as empty
    if (view == 0) {
      const TimeTable t = loadTimeTable(folder, k);
      bestFromTopRow(t[0], b.BestTime[i], b.BestDate[i]);
    } else {
      DtldTable d;
      loadDtldTable(folder, k, d);
      bestFromDetail(d[2], d[3], view, b.BestTime[i], b.BestDate[i]);
    }
  }
  return b;
}

double sougouSizeRatio(int gamenSize) {
  static constexpr SizeFactors kFactors{1.355, 1.285, 1.138, 1.0, 0.925};
  return sizeFactor(kFactors, gamenSize);
}

double sougouMarkerLeft(int64_t nokori, int64_t band, double sizeRatio) {
  // The marker moves along a 3180-twip bar from 2430: 500 points left of a 1000 band gives 2430 +
  // 1590 = 4020 twips at ratio 1.
  const double x = band > 0 ? 3180.0 * static_cast<double>(nokori) / static_cast<double>(band) : 0.0;
  return (2430.0 + x) * sizeRatio;
}

SougouView sougouView(const SougouBest& best, int view, int gamenSize) {
  if (view < 0 || view >= kSougouViews) view = 0;
  SougouView v;
  v.caption = kCaptions[view].window;
  v.frame2 = kCaptions[view].frame2;
  v.frame1 = kCaptions[view].frame1;

  std::array<float, 4> times{};
  bool allHavePoints = true;
  int64_t total = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    const float t = runTime(best.BestTime[i]);
    times[i] = t;
    SougouColumn& c = v.columns[i];
    // Level and points need a time above 0 and at most 256, while the time text takes anything
    // below 999, so a time of 300 shows with "-" level and "- " points.
    if (t == 0 || t > 256.0f) {
      c.level = "-";
      c.levelFont = kFontPGothic;
      c.points = "- ";
    } else {
      const LevelResult l = GetLevel(t);
      c.level = l.LevelStr;
      c.levelFont = l.LevelFont;
      c.ModePoint = categoryPoints(k, t);
      c.points = std::to_string(c.ModePoint);
    }
    if (t > 0 && t < 999.0f) {
      c.time = formatSingle(t, "#0.000");
      c.date = best.BestDate[i];
    } else {
      c.time = "- ";
      c.date = "-";
    }
    total += c.ModePoint;
    // A category without points stops the view at a message before the class and level.
    if (c.ModePoint < 1) allHavePoints = false;
  }
  v.total = std::to_string(total);
  v.latest = *std::max_element(best.BestDate.begin(), best.BestDate.end());

  if (!allHavePoints) {
    v.messageShown = true;
    v.message = kMsgSougouNeedAll;
    return v;
  }
  // Example: a total of 950,000 gives class 2.
  if (total > 1100000)
    v.classIndex = 0;
  else if (total > 1000000)
    v.classIndex = 1;
  else if (total > 900000)
    v.classIndex = 2;
  else
    v.classIndex = 3;

  const LevelResult overall = GetLevel(overallMeanTime(times));
  v.level = overall.LevelStr;
  v.levelFont = overall.LevelFont;
  if (v.level == "ZS") {
    v.messageShown = true;
    v.message = kMsgSougouZS;
    return v;
  }
  const auto& texts = levelTexts();
  const size_t li = levelIndex(v.level);
  const size_t last = texts.size() - 1;  // "-"
  // Neighbours are clamped at both ends: the first level is its own upper and the last entry its
  // own lower.
  v.upper = texts[li == 0 ? 0 : li - 1];
  v.lower = texts[std::min(li + 1, last)];
  v.upperFont = neighbourFont(v.upper);
  v.lowerFont = neighbourFont(v.lower);
  const PointBand b = levelPointBand(li);
  // The level comes from the single-precision mean, the points from rounded
  // milliseconds: at a band's edge they can disagree by a few points, so the
  // remainder is kept within the band.
  v.NokoriPoint = std::max<int64_t>(0, b.threshold - total);
  if (b.band > 0) v.NokoriPoint = std::min(v.NokoriPoint, b.band);
  // One more than the remainder: threshold 900,000 and total 899,600 leave 400 and show 401.
  v.need = std::to_string(v.NokoriPoint + 1);
  if (li == last) {
    v.boxLeft = false;
    v.markerShown = false;
    return v;
  }
  // The box goes to the left when more than half the band remains.
  v.boxLeft = v.NokoriPoint > b.band / 2;
  v.markerShown = true;
  v.markerLeft = sougouMarkerLeft(v.NokoriPoint, b.band, sougouSizeRatio(gamenSize));
  return v;
}

}  // namespace yomi
