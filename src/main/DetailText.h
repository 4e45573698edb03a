#pragma once
// "Detail.txt": the keystroke-by-keystroke text export of the last finished
// run, written after every finished run and deleted at exit. Nothing reads it.
// Code page 932, CR LF, 295 lines:
//   title "ミナモ" + category name without spaces
//   header "　   Time  Loss Word"
//   280 lines: kana ("　" at a separator), key time ms in 7, miss time ms in 6
//     (0 without a miss), " ", and on the first keystroke of each word its text
//   "　" + sum of the key times in 7 + sum of the miss column in 6
//   "", "Lap 1" .. "Lap 8" + lap seconds "#0.000" in 10, "Total" + the same,
//   "MsNo." + misses in 10, ""
#include <filesystem>
#include <string>

#include "common/DtldRec.h"

namespace yomi {

inline constexpr const char* kDetailTextFile = "Detail.txt";
inline constexpr int kDetailTextLines = 295;

// The export as UTF-8 text with CR LF line ends, from the run's record (record 0).
std::string DetailText(int kategoriNo, const DtldRec& rec);

// Writes "Detail.txt" in the program folder (replacing the last one; characters
// without a code page 932 form become "?"). "" on success, else a message.
[[nodiscard]] std::string DetailTxtHozon(const std::filesystem::path& programFolder, int kategoriNo,
                                         const DtldRec& rec);

// Exit: removes "Detail.txt" when it exists; a failure is not reported.
void deleteDetailTxt(const std::filesystem::path& programFolder);

}  // namespace yomi
