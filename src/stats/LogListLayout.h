#pragma once
// Fixed layouts of the daily history list and the launch-log list, twips of
// the client area. Neither window is scaled: 9840 x 5745 outside at every
// display size, so the client area is that less the dialog frame.
#include <array>

#include "common/Geometry.h"
#include "main/DialogLayout.h"

namespace yomi {

inline constexpr int kLogListClientWidth = 9840 - kDialogFrameW;
inline constexpr int kLogListClientHeight = 5745 - kDialogFrameH;
inline constexpr int kLogListOuterWidth = 9840;
inline constexpr int kLogListOuterHeight = 5745;

// The history list and its black header strip; a half-width character of the
// list font is 90 twips wide and the rows start kListTextIndent in.
inline constexpr TwipRect kStrip{120, 90, 9255, 315};
inline constexpr int kListTextIndent = 60;
inline constexpr int kCharTwips = 90;
// Left of the column that starts at half-width character `column` of a row.
inline constexpr int columnLeft(int column) { return kStrip.left + kListTextIndent + column * kCharTwips; }

// A caption over the rows: its text and the row column it starts at.
struct StripCaption {
  const char* text;
  int column;
};

// ---- daily history ------------------------------------------------------------
inline constexpr TwipRect kDailyList1{120, 405, 9255, 2760};
// Row: No 0-3, category 4-12 (full-width characters take two columns), total
// 15-21, level 24-25, laps from 28 every 8, misses 92-93, place 96-97.
inline constexpr std::array<StripCaption, 14> kDailyCaptions{{{"   No", 0},
                                                             {"Mode", 6},
                                                             {"Time", 17},
                                                             {"Lvl", 23},
                                                             {"Lap1", 29},
                                                             {"Lap2", 37},
                                                             {"Lap3", 45},
                                                             {"Lap4", 53},
                                                             {"Lap5", 61},
                                                             {"Lap6", 69},
                                                             {"Lap7", 77},
                                                             {"Lap8", 85},
                                                             {"Mis", 91},
                                                             {"Ju", 96}}};
inline constexpr TwipRect kDailyAverageTitle{120, 3195, 1080, 285};  // Label12(0)
inline constexpr TwipRect kDailyAverageBox{1200, 3195, 8175, 285};   // Label12(1)
// Label14(0..10): the first column and width in characters of each cell
// (time, laps 1..8, level, misses); the texts are right-aligned in them.
inline constexpr std::array<std::array<int, 2>, 11> kDailyAverageCells{{{14, 8},
                                                                        {27, 7},
                                                                        {35, 7},
                                                                        {43, 7},
                                                                        {51, 7},
                                                                        {59, 7},
                                                                        {67, 7},
                                                                        {75, 7},
                                                                        {83, 7},
                                                                        {22, 4},
                                                                        {90, 4}}};
inline constexpr TwipRect kDailyFileCaption{120, 3585, 1800, 255};  // Label5
inline constexpr TwipRect kDailyHelpButton{1980, 3555, 330, 285};  // Command2 "?"
inline constexpr TwipRect kDailyList5{120, 3870, 2190, 1575};
inline constexpr TwipRect kDailyList2{2430, 3555, 1170, 1215};
inline constexpr TwipRect kDailyList4{2430, 4800, 1170, 780};
inline constexpr TwipRect kDailyRecordBox{3750, 3555, 2955, 300};  // Label7(0) with Label6
inline constexpr TwipRect kDailyDateBox{6765, 3555, 1320, 300};    // Label7(1) with Label8(0)
inline constexpr TwipRect kDailyClockBox{8145, 3555, 1230, 300};   // Label7(2) with Label8(1)
// The detail panel: four columns of title cell and value box.
inline constexpr int kDailyPanelLeft = 3750, kDailyPanelTop = 3945, kDailyPanelPitchX = 1410,
                     kDailyPanelPitchY = 300, kDailyPanelTitleWidth = 540, kDailyPanelValueWidth = 825,
                     kDailyPanelHeight = 270;
inline constexpr TwipRect kDailyOk{8115, 5115, 1260, 375};

// ---- launch log ---------------------------------------------------------------
inline constexpr TwipRect kKidouList1{120, 405, 9255, 3660};
// Row: No 0-3, start date 6-14, start time 17-24, end date 29-38, end time
// 41-48, usage 53-61, finished time and count 66-79, interrupted 83-96.
inline constexpr std::array<StripCaption, 8> kKidouCaptions{{{"   No", 0},
                                                            {"起動日", 8},
                                                            {"起動時刻", 17},
                                                            {"終了日", 31},
                                                            {"終了時刻", 41},
                                                            {"使用時間", 53},
                                                            {"打切時間計・回数", 65},
                                                            {"Esc時間計・回数", 82}}};
inline constexpr TwipRect kKidouList2{120, 4170, 1500, 1290};
// The totals panel: three columns (usage, finished, interrupted) of three rows
// (mean, count, time); value i of the panel sits in column i / 3, row i % 3.
inline constexpr int kKidouPanelLeft = 1740, kKidouPanelTop = 4185, kKidouPanelPitchX = 2100,
                     kKidouPanelPitchY = 360, kKidouPanelTitleWidth = 1170, kKidouPanelValueWidth = 870,
                     kKidouPanelHeight = 300;
inline constexpr TwipRect kKidouList4{8115, 4170, 1260, 870};
inline constexpr TwipRect kKidouOk{8115, 5115, 1260, 375};

}  // namespace yomi
