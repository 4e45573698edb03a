#pragma once
// The detail window's analysis of one stored run: which record and caption an
// opener asks for, and everything the window shows at rest (grid cells with
// their colours and tooltips, laps and levels, time lost, speeds, the fastest
// and slowest 14-keystroke windows, good and bad words, slow kana, places,
// all-time marks and the three prediction texts). Plain values only; the
// window copies them into its controls.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/DtldRec.h"
#include "common/ShousaiMode.h"
#include "common/TimeFile.h"

namespace yomi {

inline constexpr int DetailKeys = 280;   // keystrokes of a run
inline constexpr int DetailLapKeys = 35;
inline constexpr int DetailLaps = 8;
inline constexpr int DetailRows = 8;     // rows of the word and slow-kana lists

// Colours, 0xBBGGRR. The two system colours (high bit set) name a palette
// role, not a colour: the window maps them onto its palette (button face and
// button text).
inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000F);
inline constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012);
inline constexpr int32_t GoodIro = 0xFEE3C7;
inline constexpr int32_t BadIro = 0xF0D8FE;
inline constexpr int32_t HoverIro = 0xC0FFFF;
inline constexpr int32_t SepIro = 0xE0E0E0;
inline constexpr int32_t MissIro = 0x0000FF;
inline constexpr int32_t RekidaiIro = 0xFF0000;  // an all-time lap place
inline constexpr int32_t PredictIro = 0x800000;  // the "ミスなしの場合" line

// The record an opener's mode (ShousaiMode.h) shows: ShousaiJustRun -> 0,
// ShousaiNoMiss -> 2, ShousaiFewMiss -> 3; 0, 1 and 3 stay; anything else
// shows the last run.
int detailRecordIndex(int shousaiMode);
// The window caption of a mode in a category (commandLine: the file named on
// the command line, whose category comes from its name).
std::string detailCaption(int shousaiMode, int kategoriNo, bool commandLine);
// Category of a command-line detail file by its name ("*DTLDKHJK.LOG" or
// "*DtldKHJK.log" ...; letter case counts); -1 when it matches none.
int commandLineKategori(const std::string& file);

// Where the window reads from.
struct DetailSource {
  std::filesystem::path detailFile;
  std::filesystem::path timeFile;  // empty in command-line mode
  int record = 0;                  // 0..3
  int captionKategori = 0;         // category named in the caption
  std::string caption;
};
DetailSource detailSource(const std::filesystem::path& programFolder, int shousaiMode, int kategoriNo,
                          const std::string& replayFile);

struct LevelText {
  std::string text;
  std::string font;
  friend bool operator==(const LevelText&, const LevelText&) = default;
};

struct DetailCell {
  std::string text;
  bool alignLeft = false;  // "゛" and "゜" lean against their kana
  int32_t fore = 0;
  int32_t back = kButtonFace;
  std::string toolTip;
};

struct DetailWordRow {
  bool set = false;      // a pass that finds no word leaves its row empty
  std::string word;      // at most 5 characters
  std::string time;      // seconds per keystroke, "0.123 秒"
  std::string loss;      // bad words only
};

struct DetailSlowRow {
  bool set = false;
  std::string kana;
  std::string toolTip;
  bool lowered = false;  // "゛"/"゜" sit 45 twips lower
};

struct DetailInput {
  int shousaiMode = 0;    // the opener's mode
  int kategoriNo = 0;     // current category: the colours
  bool commandLine = false;
  int SpeedTani = 1;      // Settei(100)
  int captionKategori = 0;
};

struct DetailAnalysis {
  bool readOk = false;  // the shown record was in the file whole and holds a run
  int record = 0;
  float TotalTime = 0;  // seconds
  std::string caption;
  int32_t kategoriIro = 0;

  std::array<DetailCell, DetailKeys> cells;
  std::array<std::string, DetailKeys> CellFore, CellBack;  // decimal text, as saved for the repaints
  std::array<int32_t, DetailKeys> CumTime{};  // ms up to and including each keystroke
  std::array<int32_t, DetailKeys> MojiPos{};  // the cell's index, 400 for a separator
  float TimeLoss = 0;                         // seconds
  std::array<int32_t, DetailKeys> GoNo{};     // word number of each cell, 400 at a separator
  std::array<bool, DetailKeys> missed{};      // the keystroke had a miss

  std::string lblTime;
  std::array<std::string, DetailLaps> lblLap;
  std::array<LevelText, DetailLaps> Label27;   // lap levels
  std::array<std::string, DetailLaps> lblRekidai;
  std::array<int32_t, DetailLaps> lblRekidaiColour{};
  std::string Label13, Label18;  // speed per keystroke and its unit ("" = as designed)
  std::string lblMiss;
  LevelText lblGrade;            // also Label24(0..1), Label29(2), Label25(2)
  std::string Label15;           // time lost
  std::string Label17;           // the prediction line ("" = as designed)
  std::string Label32;           // average speed (also Label37)

  float TopSpeed = 0, WorstSpeed = 0, SpeedRange = 0;
  int TopStart = 0, WorstStart = 0;
  std::string Label22Top, Label22Worst;  // Label22(0), Label22(1)
  LevelText worstLevel, topLevel;        // Label29(0)/Label25(0), Label29(1)/Label25(1)

  int LastGoku = 0;
  std::array<int, DetailRows> GoodIdx{}, BadIdx{}, SlowPos{};  // -1: row not filled
  std::array<DetailWordRow, DetailRows> good, bad;
  std::array<DetailSlowRow, DetailRows> slow;

  std::string lblJun;
  std::string Label14, Label43, Label44;  // percentage indicators
  std::string lblRekidaiT, lblRekidaiW, lblRekidaiF, Label26;

  // The category's top table as read at the opening; null in command-line
  // mode (and when analysed without one).
  std::shared_ptr<const TimeTable> TimeRows;

  std::string NoMissStr, PaceStr1, PaceStr2;
  int PaceKey1 = 13, PaceKey2 = 140;
  std::string PaceTime1;
  float PaceTime2 = 0;
};

// Analyses record `record` of a detail file read whole (`wholeRecords` of
// them complete). top: the category's top table, or null in command-line
// mode (no marks; every place in the predictions "  -").
[[nodiscard]] DetailAnalysis analyseDetail(const DtldTable& file, int wholeRecords, int record, const DetailInput& in,
                                           const TimeTable* top);

// Reads the files of a source and analyses (the window's whole opening). A
// missing detail or top-table file is created empty first.
[[nodiscard]] DetailAnalysis openDetail(const DetailSource& src, const DetailInput& in);

// "23.456秒  A  3": time, level right-aligned in 2, place in 3 or "  -".
std::string predictionText(float seconds, int place);
// 1-based place of a time among rows 0..99 (first row with t <= Total + 0.0001,
// in single precision); 0 for none.
int predictionPlace(float seconds, const TimeTable* top);

// Speed per keystroke in a unit (Settei(100)): 1 "0.123" "秒/打 [F3]", 0
// "8.12" "打/秒 [F3]"; any other unit gives two empty texts (left as they are).
struct DetailSpeedUnit {
  std::string Label13, Label18;
};
DetailSpeedUnit detailSpeedUnit(float TotalTime, int SpeedTani);

// Shared colour numbers as the decimal text saved per cell.
std::string colourText(int32_t colour);

}  // namespace yomi
