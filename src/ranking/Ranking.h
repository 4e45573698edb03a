#pragma once
// The ranking file "QVlkg.csv" and the user's place in it.
//
// File layout (code page 932, CR LF or LF): line 0 is a header whose first 8
// characters date the ranking; then the overall section, one participant per
// line "name,points,level", best first, closed by a line starting "--"; then
// four category sections (基本常用語, カタカナ語, 漢字, 慣用句・ことわざ) of
// "name,time,level" lines, fastest first, "999" for no record, each closed by
// "--". Anything after the fourth "--" is never read.
//
// The user's two rows (reachable and current position) are put into each
// table while it is stored; they are told from participants by their kind,
// never by their texts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/TimeFile.h"

namespace yomi {

inline constexpr const char* kRankingFileName = "QVlkg.csv";
inline constexpr float kNoRankTime = 999.0f;  // the user's time when there is none

enum class RowKind : uint8_t { Participant, Kanou, Current };

struct RankRow {
  std::string name;   // as cut from the line; "Kanou"/"Current" or "" for user rows
  std::string value;  // points or time text as cut; "ka"/"cu" for user rows
  std::string level;  // level text as cut; for user rows filled by the list builders
  RowKind kind = RowKind::Participant;
  bool isUser() const { return kind != RowKind::Participant; }
};

// The user's values from the four top tables.
struct UserValues {
  std::array<float, 4> CurTime{kNoRankTime, kNoRankTime, kNoRankTime, kNoRankTime};
  std::array<float, 4> KanouTime{kNoRankTime, kNoRankTime, kNoRankTime, kNoRankTime};
  std::array<int64_t, 4> CurPts{};
  std::array<int64_t, 4> KanouPts{};
  int64_t CurPoint = 0;
  int64_t KanouPoint = 0;
};

// CurTime: row 0's Total; KanouTime: the first eight TOP Lap 10 entries (row
// 108's Lap 1..5, then row 109's Lap 1..3, summed in this order in single
// precision). A time that is not above 0 or is above 799 becomes 999.
UserValues userValues(const std::array<TimeTable, 4>& tables);
UserValues loadUserValues(const std::filesystem::path& folder);

struct CategoryStats {
  int count = 0;          // participants with a time (text not exactly "999")
  double SpeedAvg = 0;    // mean of 16800 / time
  double SpeedSD = 0;     // population standard deviation of the same speeds
  bool hasDeviation() const { return count > 0 && SpeedSD > 0; }
};

struct RankingData {
  std::string header;     // the first 8 characters of line 0 (fewer when it is shorter)
  int Sankasha = 0;       // participants of the overall section
  std::vector<RankRow> SougouRank;            // item k of the overall list = row k
  std::array<std::vector<RankRow>, 4> ModeRank;  // JouRank, KataRank, KanRank, KotoRank
  std::array<CategoryStats, 4> stats;
  int skippedLines = 0;   // malformed or surplus lines left out
};

// Reads the whole file in one pass. Never fails: a malformed line (blank,
// fewer than two commas, a category time that is not a positive number) is
// skipped and counted, a missing "--" ends the section at the end of the
// file, and category lines beyond the overall count are skipped up to the
// section's "--". Every table ends up holding both user rows.
RankingData parseRanking(std::string_view bytes, const UserValues& user);

// The ranking window's caption.
std::string rankingCaption(const RankingData& d);

}  // namespace yomi
