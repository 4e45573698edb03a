#pragma once
// The record entry: the user's best records of the four categories as the
// entry form previews them, the entry text with its check number that goes
// to the clipboard, and the addresses the entry is sent to.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/TimeFile.h"

namespace yomi {

// Romaji-equivalent keystrokes of the normalised time: row 109's time is
// scaled from its own count to this one.
inline constexpr float kSeikiKeystrokes = 400.0f;

struct EntryValues {
  std::array<float, 4> EntryTime{};       // row 0's Total, clamped (0 or above 256 -> 256)
  std::array<std::string, 4> EntryTimeText;  // "#0.000", or "- " without a record
  std::array<std::string, 4> EntryLevel;     // GetLevel, or "-"
  std::array<std::string, 4> EntryDate;      // row 0's Tasseibi
  std::array<float, 4> SeikiTime{};       // row 109 scaled to kSeikiKeystrokes, clamped
  std::array<int32_t, 4> TopMark{};       // row 107's Miss
  int64_t SougouPoint = 0;
  std::string SougouLevel;
  std::string TasseiBi;                   // the latest date, by character order
  int64_t SeikiPoint = 0;
  std::array<int, 4> CheckNo{};           // CheckNo1..CheckNo4, each 0..99
  bool hasRecord = false;                 // some category holds a record
};

EntryValues entryValues(const std::array<TimeTable, 4>& tables);

// The check number as written: CheckNo4 as two digits, then CheckNo1..3.
std::string checkNumberText(const EntryValues& v);
// The substitution table behind the check number (index 0..99 -> 0..99).
int CheckNoTable(int index);

// The form's preview: nine lines with "XXXXXX" for the check number, or
// "記録がありません。" without any record.
std::string previewText(const EntryValues& v, const std::string& handleName);

// The text put on the clipboard; CR LF between lines, none after the last.
// Line 13 (the address) only for a mailer started by hand.
std::string entryText(const EntryValues& v, const std::string& handleName, bool koushin, bool manualMailer,
                      const std::string& entryAddress);

// A handle name the settings file and the ranking file can hold: "" when it
// is fine, else the message that refuses it.
[[nodiscard]] std::string handleNameProblem(const std::string& name);

// ---- addresses ------------------------------------------------------------------
// "entry.ini" in the program folder, lines "key=value":
//   EntryAddress  the mail address entries go to (plain ASCII address)
//   EntryPage     the web page with the list of participants (http/https)
//   RankingSite   the ranking site opened from the menu (http/https)
// A missing file, key or invalid value leaves that address unset ("").
inline constexpr const char* kEntryConfigFile = "entry.ini";
struct EntryConfig {
  std::string entryAddress, entryPage, rankingSite;
};
EntryConfig parseEntryConfig(std::string_view text);
EntryConfig loadEntryConfig(const std::filesystem::path& folder);
[[nodiscard]] bool isPlainMailAddress(std::string_view s);
[[nodiscard]] bool isWebAddress(std::string_view s);

}  // namespace yomi
