#pragma once
// The per-kana sample file of a category, "Bptn<code>.log": rolling samples of
// keystroke time and miss time per kana slot, per vowel column and per kana
// row, all float32 seconds, little-endian, no header, 62,800 bytes:
//   offset      0: 101 BptnKana (kana slots 0..100), 400 bytes each
//   offset 40,400:   6 BptnBoin (vowel columns 0..5), 1,600 bytes each
//   offset 50,000:  16 BptnGyou (rows 0..15), 800 bytes each
// A record is its Time[0..N-1] then its Miss[0..N-1]. Index 0 is the newest
// sample; samples fill a record from index 0 without gaps, 0.0 is the empty
// value, so a record's samples are its leading non-zero Time values. Miss[k]
// is the miss time of the same keystroke, 0 when it had no miss.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace yomi {

struct DtldRec;

template <size_t N>
struct BptnSamples {
  static constexpr size_t Capacity = N;
  std::array<float, N> Time{};
  std::array<float, N> Miss{};

  // Pushes a sample in at index 0; the oldest (index N-1) drops out.
  void push(float time, float miss) {
    for (size_t k = N - 1; k > 0; --k) {
      Time[k] = Time[k - 1];
      Miss[k] = Miss[k - 1];
    }
    Time[0] = time;
    Miss[0] = miss;
  }
  // The readers' sample count: the index of the first Time that is 0.
  size_t count() const {
    size_t n = 0;
    while (n < N && Time[n] != 0) ++n;
    return n;
  }
  friend bool operator==(const BptnSamples&, const BptnSamples&) = default;
};

using BptnKana = BptnSamples<50>;
using BptnBoin = BptnSamples<200>;
using BptnGyou = BptnSamples<100>;

inline constexpr int BptnKanaSlots = 101;
inline constexpr int BptnBoinColumns = 6;
inline constexpr int BptnGyouRows = 16;
inline constexpr size_t BptnFileBytes = 62800;
inline constexpr size_t BptnBoinOffset = 40400;
inline constexpr size_t BptnGyouOffset = 50000;

struct BptnFile {
  std::array<BptnKana, BptnKanaSlots> Kana{};
  std::array<BptnBoin, BptnBoinColumns> Boin{};
  std::array<BptnGyou, BptnGyouRows> Gyou{};
  friend bool operator==(const BptnFile&, const BptnFile&) = default;
};

// Kana slot 0..100, vowel column 0..5 (あいうえお, then 5 for keystrokes
// without a vowel of their own) and row 0..15 (あかさたなはまやらわ, small
// vowels, small やゆよ, っ, ゛゜, ー, then 15 for the Space and anything else)
// of one keystroke character. Katakana count as their hiragana; "っ" is in
// column 3 (え). Anything not in the table, the Space "_" among it, is
// slot 100 / column 5 / row 15.
struct KanaClass {
  int slot = 100;
  int column = 5;
  int row = 15;
  friend bool operator==(const KanaClass&, const KanaClass&) = default;
};
KanaClass KanaBunrui(std::string_view ch);
// The kana of a kana slot, the inverse of KanaBunrui's slot: hiragana, or
// katakana when asked ("゛", "゜" and "ー" either way); "" for slot 100 and the
// slots that are never filled.
std::string BptnSlotKana(int slot, bool katakana);

// Bytes the data does not reach read as 0; bytes after 62,800 are ignored.
void decodeBptnFile(std::string_view bytes, BptnFile& f);
std::string encodeBptnFile(const BptnFile& f);  // always 62,800 bytes

void loadBptnFile(const std::filesystem::path& folder, int KategoriNo, BptnFile& f);
// "" on success, else a message for the caller to show.
[[nodiscard]] std::string saveBptnFile(const std::filesystem::path& folder, int KategoriNo, const BptnFile& f);

}  // namespace yomi
