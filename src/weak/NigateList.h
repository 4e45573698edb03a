#pragma once
// The weak-word window's figures: the category's slowest words from the
// per-word samples, the selected word's statistics, the ten kana to watch,
// clearing a mastered word and the threshold of the threshold dialog.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Bptn.h"
#include "common/Poor.h"
#include "main/OptionDialogs.h"
#include "words/WordList.h"

namespace yomi {

inline constexpr int kNigateMaxListed = 100;

// One listed word, at its list position.
struct NigateItem {
  int32_t NigateNo = 0;    // record number = word-list index
  std::string goku;        // the list item's text
  std::string NigateYomi;  // reading, one keystroke per character
  std::string NigatePtn;   // "１"/"０" per reading character
};

struct NigateList {
  // Per record 0..3500: the mean of its samples (0 without samples), the mean
  // of its positive losses over the same samples, and the number of samples.
  std::vector<float> AveSec, AveLoss;
  std::vector<uint8_t> SampleSu;
  int32_t NigateSouSu = 0;        // every weak word
  std::vector<NigateItem> items;  // the slowest NigateSu of them, slowest first

  int32_t NigateSu() const { return static_cast<int32_t>(items.size()); }
};

// Builds the list. A record's samples are its leading entries whose Sec is a
// positive finite number (a damaged entry, NaN, infinite or negative, ends
// them as 0 does) and whose Loss is finite. A word is weak when its mean is
// above bestTotal / 280 + threshold (single precision, the best time as read);
// equal means keep record order. A record without a word-list entry is
// neither counted nor listed. lists: null for the built-in word lists.
NigateList MakeNigateList(const PoorTable& t, float bestTotal, float sngNigateSec, int kategoriNo,
                          const WordList* lists = nullptr);

// Window caption per category.
std::string nigateCaption(int kategoriNo);

// The target speed: best / 280 in "#0.000" and the number that text reads as
// (`TopSecPerKey`).
struct TargetSpeed {
  std::string lblNow;
  float TopSecPerKey = 0;
};
TargetSpeed targetSpeed(float bestTotal);

// "#0.000" of a seconds value, the format of every figure of the window.
std::string secText(float seconds);
// The placeholder of an empty figure before a word is selected.
inline constexpr const char* kNoFigure = "- ";

inline constexpr const char* kNigateChoose = "リストから練習する語句を選択してください。";
inline constexpr const char* kNigateNoData = "データが不足しています。";
// Label1: the prompt, or the lack of data when nothing is listed.
std::string nigateLabel1(int32_t NigateSu);

// The selected word's figures (lblMoku, lblMiss, Label12(1)).
struct SelectionFigures {
  std::string lblMoku, lblMiss, samples;
};
SelectionFigures selectionFigures(const NigateList& l, int selNo);

// The ten kana to watch, slowest first: the mean keystroke time of each kana
// slot 0..70 (over its leading non-zero samples, divided by 50 when the 50th
// sample is filled); "-" where fewer slots have samples. Katakana in the
// katakana-word category.
std::array<std::string, 10> ChuuiKana(const BptnFile& f, int kategoriNo);

// Clears the samples of `record` and writes the whole table back (a short or
// missing file becomes full length). Only a successful write changes t;
// returns "" then, else the message naming the file.
[[nodiscard]] std::string NigateKokufuku(const std::filesystem::path& folder, int kategoriNo, PoorTable& t,
                                         int32_t record);

// ---- the threshold dialog -----------------------------------------------------

inline constexpr const char* kHintNigateRange = "0.01秒 ～ 0.50秒（小数点第２位まで）の間で設定してください。";
// 1 to 4 characters reading as a number from 0.01 to 0.50 inclusive.
InputCheck checkNigateSec(const std::string& text, float& value);
// The threshold in its shortest form ("0.15").
std::string nigateSecText(float seconds);

}  // namespace yomi
