#pragma once
// The heavy-user statistics' data: sorted lists of the totals and lap times
// of every finished run of a category, capped at the 9999 smallest, and the
// dated cache that spares re-reading old day files.
//
// Cache file, one per category, in the history folder: "yymmdd" (the date it
// was written) + the category digit + ".ymw". It holds the lists built from
// every day file dated before its date. Layout, no header: exactly 10001
// records back to back; a record is ten strings, each a 16-bit little-endian
// byte count and that many bytes (spaces, digits, "."). Record j holds entry j
// of each list: column 0 the totals (7 bytes), 1..8 lap k (6 bytes), 9 all
// laps (6 bytes); a cell past the end of its list is the empty string. The
// columns are independent sorted lists, not runs. Records 9999 and 10000 are
// always empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/ProgramFiles.h"
#include "results/HistoryScan.h"

namespace yomi {

inline constexpr size_t kHeavyListCap = 9999;
inline constexpr size_t kHeavyCacheRecords = 10001;
inline constexpr size_t kHeavyColumns = 10;
// 10001 x 10 counts and at most 9999 x (7 + 9 x 6) bytes of text.
inline constexpr size_t kHeavyCacheMaxBytes = kHeavyCacheRecords * kHeavyColumns * 2 + kHeavyListCap * 61;
inline constexpr size_t kAllLaps = 9;  // column of the all-laps list

// Ascending thousandths; column 0 totals, 1..8 lap k, 9 all laps of any position.
struct HeavyLists {
  std::array<std::vector<int32_t>, kHeavyColumns> col;
  friend bool operator==(const HeavyLists&, const HeavyLists&) = default;
};

// Gathers values into the lists: each keeps the 9999 smallest that reached
// it, whatever the order, equal values kept.
class HeavyCollector {
 public:
  void add(const FinishedRun& run);
  void addColumn(size_t c, const std::vector<int32_t>& values);
  // The sorted, capped lists of everything added so far (adding may go on).
  const HeavyLists& lists();

 private:
  void push(size_t c, int32_t v);
  void trim(size_t c, size_t keep);
  HeavyLists m_lists;
  std::array<bool, kHeavyColumns> m_dirty{};
};

// "yymmdd" + digit + ".ymw".
std::string heavyCacheName(const Date& written, int kategoriNo);
std::string encodeHeavyCache(const HeavyLists& lists);
// nullopt unless the bytes are exactly 10001 records whose cells are number
// texts of their column's width, each column sorted with its entries first,
// columns 0..8 of one length and the all-laps column of eight per run up to
// the cap. A cache short or damaged in any way is not used.
[[nodiscard]] std::optional<HeavyLists> decodeHeavyCache(std::string_view bytes);

// The data load, in pieces between which the window yields to the event loop
// and lights a progress mark (0..20). The day files are the window's listing
// at opening, in name order.
//
// With a cache: the cache is read; the day files dated on or after the cache
// date but today's are read; a new cache is written under today's date
// (through a temporary file and a rename; the old cache is removed only
// after that); then today's file is read, so a cache never holds the runs of
// the day it was written. Without a usable cache every day file but today's
// is read first. Stopping between pieces leaves the old cache in place.
class HeavyLoad {
 public:
  HeavyLoad(std::filesystem::path programFolder, int kategoriNo, const Date& today,
            std::vector<std::string> dayFiles);
  HeavyLoad(const HeavyLoad&) = delete;
  HeavyLoad& operator=(const HeavyLoad&) = delete;
  bool done() const { return m_pieces.empty(); }
  // The mark to light before the next piece, or -1.
  int nextMark() const { return m_pieces.empty() ? -1 : m_pieces.front().mark; }
  void runNext();
  void runAll();

  const HeavyLists& lists() { return m_collector.lists(); }
  bool cacheUsed() const { return m_cacheUsed; }
  // Day files read, in the order read (tests, benchmarks).
  const std::vector<std::string>& filesRead() const { return m_filesRead; }
  // "" or the message of a cache that could not be written.
  [[nodiscard]] const std::string& writeError() const { return m_writeError; }

 private:
  struct Piece {
    int mark;
    std::function<void()> work;
  };
  void readCache();
  void readDay(const std::string& name);
  void writeCache();

  std::filesystem::path m_dir;
  int m_kategoriNo;
  Date m_today;
  std::vector<std::string> m_dayFiles;
  std::string m_label;
  std::string m_buf;
  HeavyCollector m_collector;
  std::deque<Piece> m_pieces;
  std::optional<HeavyLists> m_cache;
  std::string m_cacheName;
  bool m_cacheUsed = false;
  std::vector<std::string> m_filesRead;
  std::string m_writeError;
};

}  // namespace yomi
