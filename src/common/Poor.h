#pragma once
// The per-word sample file of a category, "Poor<code>.log": 3501 `PoorRec` of
// 80 bytes back to back (280,080 bytes), no header, little-endian. Record i
// belongs to the word with index i of the category's word list, so the order
// of the word list is part of the format; records from the list's word count
// up to 3500 stay 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

struct PoorRec {
  // Index 0 is the newest typing of the word; Sec[k] and Loss[k] belong to the
  // same typing. The typings are the leading non-zero Sec values; 0 is empty.
  std::array<float, 10> Sec{};   // seconds per keystroke of one typing
  std::array<float, 10> Loss{};  // miss seconds per keystroke of it; 0 without a miss

  // Pushes a typing in at index 0; the oldest (index 9) drops out.
  void push(float sec, float loss) {
    for (size_t k = Sec.size() - 1; k > 0; --k) {
      Sec[k] = Sec[k - 1];
      Loss[k] = Loss[k - 1];
    }
    Sec[0] = sec;
    Loss[0] = loss;
  }
  friend bool operator==(const PoorRec&, const PoorRec&) = default;
};

inline constexpr int PoorRecords = 3501;
inline constexpr size_t PoorRecBytes = 80;
inline constexpr size_t PoorFileBytes = PoorRecBytes * PoorRecords;  // 280,080

// Always PoorRecords entries (held on the heap: 280 KB).
using PoorTable = std::vector<PoorRec>;

// Bytes the data does not reach read as 0; bytes after 280,080 are ignored.
PoorTable decodePoorTable(std::string_view bytes);
std::string encodePoorTable(const PoorTable& t);  // 280,080 bytes; missing entries as zeros
// The same into a table or a string the caller keeps, so that reading many
// files reuses their memory.
void decodePoorTable(std::string_view bytes, PoorTable& t);
void encodePoorTable(const PoorTable& t, std::string& out);

// One typing of a word to push into its record (see PoorRec::push).
struct PoorTyping {
  int32_t index;  // the word's index, 0..3500
  float sec;
  float loss;
};
// Pushes the typings, in order, into the category's file: read, update,
// write back whole, holding the file's bytes once (no table beside them).
// "" on success, else a message (an unreadable file is not written over).
[[nodiscard]] std::string pushPoorTypings(const std::filesystem::path& folder, int KategoriNo,
                                          std::span<const PoorTyping> typings);

PoorTable loadPoorTable(const std::filesystem::path& folder, int KategoriNo);
// "" on success, else a message for the caller to show.
[[nodiscard]] std::string savePoorTable(const std::filesystem::path& folder, int KategoriNo, const PoorTable& t);

}  // namespace yomi
