#pragma once
// The four word categories and what each selects.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace yomi {

inline constexpr int kKategoriCount = 4;

struct KategoriInfo {
  const char* name;          // as in the menus and the window title
  const char* code;          // file-name code: TimeKHJK.log, DtldKHJK.log, ...
  const char* historyLabel;  // the category column of the daily history
  int32_t colour;            // 0xBBGGRR
};

inline constexpr std::array<KategoriInfo, kKategoriCount> kKategori{{
    {"基本常用語", "KHJK", " 基本常用", 0x800000},
    {"カタカナ語", "KTKK", " カタカナ", 0x61370A},
    {"漢　字", "KNJK", " 漢　　字", 0x4A4000},
    {"慣用句・ことわざ", "KTWK", " 慣用こと", 0x580122},
}};

// The place-name colour of the run's text.
inline constexpr int32_t ChimeiIro = 0xC00000;

inline bool isValidKategori(int k) { return k >= 0 && k < kKategoriCount; }
// The category colour as its decimal text (`KategoriIro`).
inline std::string KategoriIroText(int k) { return std::to_string(kKategori[static_cast<size_t>(k)].colour); }
// "ヨミウチミナモ　〔 基本常用語 〕"
std::string windowTitle(int kategoriNo);
// Category-specific file name: prefix + code + ".log" ("Time", 0) -> "TimeKHJK.log".
std::string kategoriFileName(const char* prefix, int kategoriNo);

}  // namespace yomi
