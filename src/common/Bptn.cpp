/*
 * Maps single kana to their sample slot, vowel column and row through one fixed table, and moves
 * the whole sample file between disk and a BptnFile struct. KanaBunrui decodes one character,
 * folds katakana onto hiragana and searches the table; BptnSlotKana searches the same table by
 * slot in the other direction. decodeBptnFile and encodeBptnFile copy raw memory, which the static
 * checks below make equal to the file layout, and loadBptnFile and saveBptnFile add the file
 * lookup in a folder.
 */
#include "common/Bptn.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Utf8.h"
#include "common/WholeFile.h"

// These checks are what let the struct be copied byte for byte as the file image: no padding, and
// each array at its documented offset.
static_assert(std::is_trivially_copyable_v<yomi::BptnFile> && std::is_standard_layout_v<yomi::BptnFile>);
static_assert(sizeof(yomi::BptnFile) == yomi::BptnFileBytes, "the file image is the struct without padding");
static_assert(offsetof(yomi::BptnFile, Boin) == yomi::BptnBoinOffset);
static_assert(offsetof(yomi::BptnFile, Gyou) == yomi::BptnGyouOffset);

namespace yomi {

namespace {
struct Entry {
  char32_t hiragana;
  KanaClass cls;
};
// clang-format off
constexpr Entry kTable[] = {
  {U'あ', {0, 0, 0}},  {U'い', {1, 1, 0}},  {U'う', {2, 2, 0}},  {U'え', {3, 3, 0}},  {U'お', {4, 4, 0}},
  {U'か', {5, 0, 1}},  {U'き', {6, 1, 1}},  {U'く', {7, 2, 1}},  {U'け', {8, 3, 1}},  {U'こ', {9, 4, 1}},
  {U'さ', {10, 0, 2}}, {U'し', {11, 1, 2}}, {U'す', {12, 2, 2}}, {U'せ', {13, 3, 2}}, {U'そ', {14, 4, 2}},
  {U'た', {15, 0, 3}}, {U'ち', {16, 1, 3}}, {U'つ', {17, 2, 3}}, {U'て', {18, 3, 3}}, {U'と', {19, 4, 3}},
  {U'な', {20, 0, 4}}, {U'に', {21, 1, 4}}, {U'ぬ', {22, 2, 4}}, {U'ね', {23, 3, 4}}, {U'の', {24, 4, 4}},
  {U'は', {25, 0, 5}}, {U'ひ', {26, 1, 5}}, {U'ふ', {27, 2, 5}}, {U'へ', {28, 3, 5}}, {U'ほ', {29, 4, 5}},
  {U'ま', {30, 0, 6}}, {U'み', {31, 1, 6}}, {U'む', {32, 2, 6}}, {U'め', {33, 3, 6}}, {U'も', {34, 4, 6}},
  {U'や', {35, 0, 7}}, {U'ゆ', {36, 2, 7}}, {U'よ', {37, 4, 7}},
  {U'ら', {40, 0, 8}}, {U'り', {41, 1, 8}}, {U'る', {42, 2, 8}}, {U'れ', {43, 3, 8}}, {U'ろ', {44, 4, 8}},
  {U'わ', {45, 0, 9}}, {U'を', {46, 5, 9}}, {U'ん', {47, 5, 9}},
  {U'ぁ', {50, 0, 10}}, {U'ぃ', {51, 1, 10}}, {U'ぅ', {52, 2, 10}}, {U'ぇ', {53, 3, 10}}, {U'ぉ', {54, 4, 10}},
  {U'ゃ', {55, 0, 11}}, {U'ゅ', {56, 2, 11}}, {U'ょ', {57, 4, 11}},
  {U'っ', {60, 3, 12}},
  {U'゛', {65, 5, 13}}, {U'゜', {66, 5, 13}},
  {U'ー', {70, 5, 14}},
};
// clang-format on

// Code point of a text that is exactly one UTF-8 character, else 0.
char32_t singleCodePoint(std::string_view ch) {
  // More than four bytes can never be one UTF-8 character, so such text is rejected before
  // decoding. "ab" passes this check but decodes to two code points and also gives 0.
  if (ch.empty() || ch.size() > 4) return 0;
  std::u32string cps = toU32(ch);
  return cps.size() == 1 ? cps[0] : 0;
}
}  // namespace

KanaClass KanaBunrui(std::string_view ch) {
  char32_t c = singleCodePoint(ch);
  // Shifts by the fixed distance between the two blocks, so カ becomes か. ヵ and ヶ land on ゕ and ゖ,
  // which the table lacks, so they get the default class.
  if (c >= U'ァ' && c <= U'ヶ') c -= (U'ァ' - U'ぁ');  // katakana as hiragana
  // A miss, including the 0 from a rejected text, returns the default slot 100, column 5 and row
  // 15.
  for (const Entry& e : kTable)
    if (e.hiragana == c) return e.cls;
  return {};
}

std::string BptnSlotKana(int slot, bool katakana) {
  for (const Entry& e : kTable) {
    // Slots absent from the table, such as 38 and 39, never match and fall through to "".
    if (e.cls.slot != slot) continue;
    char32_t c = e.hiragana;
    // The marks "゛", "゜" and "ー" have no katakana form of their own here.
    if (katakana && c >= U'ぁ' && c <= U'ゖ') c += (U'ァ' - U'ぁ');
    return fromCodePoint(c);
  }
  return {};
}

void decodeBptnFile(std::string_view bytes, BptnFile& f) {
  // The struct is the file image (float arrays back to back, no padding,
  // little-endian host): copy what the file has, zeros after it.
  std::memset(static_cast<void*>(&f), 0, sizeof f);
  std::memcpy(static_cast<void*>(&f), bytes.data(), std::min(bytes.size(), sizeof f));
}

std::string encodeBptnFile(const BptnFile& f) {
  // The struct's bytes in memory order, the exact inverse of decodeBptnFile.
  return std::string(reinterpret_cast<const char*>(&f), sizeof f);
}

void loadBptnFile(const std::filesystem::path& folder, int KategoriNo, BptnFile& f) {
  // The name built from "Bptn" and the category number is matched case-insensitively in the
  // folder, and whatever readWholeFile returns is decoded.
  decodeBptnFile(readWholeFile(findFileNoCase(folder, kategoriFileName("Bptn", KategoriNo))), f);
}

std::string saveBptnFile(const std::filesystem::path& folder, int KategoriNo, const BptnFile& f) {
  // Writes all 62,800 bytes to the same matched name and returns writeWholeFile's result as is.
  return writeWholeFile(findFileNoCase(folder, kategoriFileName("Bptn", KategoriNo)), encodeBptnFile(f));
}

}  // namespace yomi
