/*
 * Builds the keystroke-by-keystroke text export of one run's record and writes it to, or removes
 * it from, the program folder. DetailText makes one pass over the 280 positions, carrying the
 * current word and two running sums, then appends the totals, lap, total and miss-count lines.
 * DetailTxtHozon converts that text to code page 932 before writing it, and deleteDetailTxt drops
 * any removal error through its error_code.
 */
#include "main/DetailText.h"

#include <cstdint>

#include "common/Cp932.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/History.h"
#include "common/Kategori.h"
#include "common/Utf8.h"
#include "common/WholeFile.h"

namespace yomi {

namespace {

constexpr const char* kIdeographicSpace = "　";
constexpr int kPositions = 280;

// An invalid category number falls back to entry 0. Ideographic and ASCII spaces are dropped whole
// character by whole character, so multi-byte characters are never split.
std::string titleName(int kategoriNo) {
  std::string name = kKategori[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)].name;
  std::string out;
  for (const std::string& c : utf8Chars(name))
    if (c != kIdeographicSpace && c != " ") out += c;
  return out;
}

}  // namespace

std::string DetailText(int kategoriNo, const DtldRec& rec) {
  const std::string eol = "\r\n";
  std::string out = "ミナモ" + titleName(kategoriNo) + eol;
  out += std::string(kIdeographicSpace) + "   Time  Loss Word" + eol;

  size_t wordNo = 1;
  std::string word = rec.Goku[0];
  double keySum = 0;
  int64_t missSum = 0;  // whole ms
  for (int i = 0; i < kPositions; ++i) {
    const size_t p = static_cast<size_t>(i);
    if (i > 0) {
      // A word's text shows only on the keystroke right after a position whose GoNo reaches
      // DtldSeparator; every other line gets an empty word column. Running past the end of Goku
      // gives empty text instead of an out-of-range read.
      if (rec.GoNo[p - 1] < DtldSeparator) {
        word.clear();
      } else {
        word = wordNo < rec.Goku.size() ? rec.Goku[wordNo] : std::string();
        ++wordNo;
      }
    }
    // Negative miss times print as 0 and add nothing to the miss sum.
    const float miss = rec.MissTime[p] > 0 ? rec.MissTime[p] : 0.0f;
    out += rec.Moji[p] == "_" ? std::string(kIdeographicSpace) : rec.Moji[p];
    out += singleColumn(rec.KeyTime[p], "0", 7) + singleColumn(miss, "0", 6) + " " + word + eol;
    keySum += static_cast<double>(rec.KeyTime[p]);
    missSum += CLng(miss);
  }
  out += std::string(kIdeographicSpace) + numberColumn(keySum, "0", 7) + numberColumn(static_cast<double>(missSum), "0", 6) + eol;
  out += eol;
  for (size_t k = 0; k < rec.LapTime.size(); ++k)
    out += "Lap " + std::to_string(k + 1) + singleColumn(rec.LapTime[k], "#0.000", 10) + eol;
  out += "Total" + singleColumn(rec.TotalTime, "#0.000", 10) + eol;
  out += "MsNo." + numberColumn(rec.MissCount, "0", 10) + eol;
  out += eol;
  return out;
}

std::string DetailTxtHozon(const std::filesystem::path& programFolder, int kategoriNo, const DtldRec& rec) {
  return writeWholeFile(findFileNoCase(programFolder, kDetailTextFile), toCp932Lossy(DetailText(kategoriNo, rec)));
}

void deleteDetailTxt(const std::filesystem::path& programFolder) {
  std::error_code ec;
  std::filesystem::remove(findFileNoCase(programFolder, kDetailTextFile), ec);
}

}  // namespace yomi
