/*
 * Turns the finished runs of day files into ten capped, sorted lists and keeps them in a dated
 * cache. HeavyCollector takes values one at a time, lets a column grow to eight times the cap
 * before trimming it, and sorts only when lists() is called. encodeHeavyCache writes the fixed
 * record layout and decodeHeavyCache checks it strictly. HeavyLoad queues its work as pieces: the
 * constructor queues only readCache, which queues the rest according to whether a cache was
 * usable, so runNext must run until done() before lists() holds every run.
 */
#include "results/HeavyLoad.h"

#include <algorithm>
#include <cstring>

#include "common/FilePlace.h"
#include "common/FolderList.h"
#include "common/WholeFile.h"

namespace yomi {

namespace {
// Totals are 7-byte texts and every lap column 6 bytes; decode rejects a cell of any other width.
constexpr size_t columnWidth(size_t c) { return c == 0 ? 7 : 6; }
}  // namespace

// ---- lists -------------------------------------------------------------------

void HeavyCollector::push(size_t c, int32_t v) {
  std::vector<int32_t>& col = m_lists.col[c];
  col.push_back(v);
  // A dirty column is trimmed and sorted again on the next lists() call.
  m_dirty[c] = true;
  // Unsorted values pile up between trims; the 9999 smallest of a pile are
  // the 9999 smallest of everything that reached the list.
  if (col.size() >= 8 * kHeavyListCap) trim(c, kHeavyListCap);
}

void HeavyCollector::trim(size_t c, size_t keep) {
  std::vector<int32_t>& col = m_lists.col[c];
  if (col.size() > keep) {
    // nth_element moves the keep smallest values, unordered, ahead of position keep; equal values
    // count one by one.
    std::nth_element(col.begin(), col.begin() + static_cast<std::ptrdiff_t>(keep), col.end());
    col.resize(keep);
  }
}

void HeavyCollector::add(const FinishedRun& run) {
  // Each lap goes to its own position's column and to the all-laps column, which therefore gets
  // eight values per run.
  push(0, run.total);
  for (size_t k = 0; k < 8; ++k) {
    push(k + 1, run.laps[k]);
    push(kAllLaps, run.laps[k]);
  }
}

void HeavyCollector::addColumn(size_t c, const std::vector<int32_t>& values) {
  for (int32_t v : values) push(c, v);
}

const HeavyLists& HeavyCollector::lists() {
  // Only columns changed since the last call are trimmed and sorted again.
  for (size_t c = 0; c < kHeavyColumns; ++c) {
    if (!m_dirty[c]) continue;
    trim(c, kHeavyListCap);
    std::sort(m_lists.col[c].begin(), m_lists.col[c].end());
    m_dirty[c] = false;
  }
  return m_lists;
}

// ---- cache file --------------------------------------------------------------

std::string heavyCacheName(const Date& written, int kategoriNo) {
  return formatYYMMDD(written) + static_cast<char>('0' + kategoriNo) + ".ymw";
}

std::string encodeHeavyCache(const HeavyLists& lists) {
  std::string out;
  out.reserve(kHeavyCacheMaxBytes);
  // All 10001 records are written; the cap test keeps the last two empty.
  for (size_t j = 0; j < kHeavyCacheRecords; ++j) {
    for (size_t c = 0; c < kHeavyColumns; ++c) {
      const std::vector<int32_t>& col = lists.col[c];
      if (j < col.size() && j < kHeavyListCap) {
        const std::string text = millisText(col[j], columnWidth(c));
        // The count goes low byte first; an absent cell is a zero count with no text.
        out += static_cast<char>(text.size() & 0xFF);
        out += static_cast<char>(text.size() >> 8);
        out += text;
      } else {
        out += '\0';
        out += '\0';
      }
    }
  }
  return out;
}

std::optional<HeavyLists> decodeHeavyCache(std::string_view bytes) {
  HeavyLists lists;
  // Once a column has had an empty cell, a later filled cell rejects the bytes, so entries must
  // come first.
  std::array<bool, kHeavyColumns> ended{};
  size_t pos = 0;
  for (size_t j = 0; j < kHeavyCacheRecords; ++j) {
    for (size_t c = 0; c < kHeavyColumns; ++c) {
      // pos never passes the size, so this cannot wrap; fewer than two bytes left means the file
      // is cut short.
      if (bytes.size() - pos < 2) return std::nullopt;
      const size_t n = static_cast<unsigned char>(bytes[pos]) | (static_cast<size_t>(static_cast<unsigned char>(bytes[pos + 1])) << 8);
      pos += 2;
      if (n == 0) {
        ended[c] = true;
        continue;
      }
      if (ended[c] || n != columnWidth(c) || bytes.size() - pos < n) return std::nullopt;
      const std::string_view text = bytes.substr(pos, n);
      pos += n;
      const int32_t ms = millisOfText(text);
      if (ms < 0 || text.back() == ' ') return std::nullopt;
      std::vector<int32_t>& col = lists.col[c];
      if (!col.empty() && col.back() > ms) return std::nullopt;  // columns are sorted
      col.push_back(ms);
    }
  }
  if (pos != bytes.size()) return std::nullopt;
  const size_t runs = lists.col[0].size();
  // Ten thousand and one records could give column 0 more entries than the cap, so that is
  // rejected.
  if (runs > kHeavyListCap) return std::nullopt;
  for (size_t c = 1; c <= 8; ++c)
    if (lists.col[c].size() != runs) return std::nullopt;
  // Eight per run up to the cap: 1000 runs need 8000 entries, 1500 runs need 9999.
  if (lists.col[kAllLaps].size() != std::min(8 * runs, kHeavyListCap)) return std::nullopt;
  return lists;
}

// ---- the load ----------------------------------------------------------------

HeavyLoad::HeavyLoad(std::filesystem::path programFolder, int kategoriNo, const Date& today,
                     std::vector<std::string> dayFiles)
    : m_dir(historyFolder(programFolder)),
      m_kategoriNo(kategoriNo),
      m_today(today),
      m_dayFiles(std::move(dayFiles)),
      m_label(historyLabelBytes(kategoriNo)) {
  // Only this piece is queued here, so nextMark() is -1 at first.
  m_pieces.push_back({-1, [this] { readCache(); }});
}

void HeavyLoad::runNext() {
  if (m_pieces.empty()) return;
  // The piece is removed before it runs, so done() reflects only what remains when its work
  // appends more pieces.
  Piece p = std::move(m_pieces.front());
  m_pieces.pop_front();
  if (p.work) p.work();
}

void HeavyLoad::runAll() {
  while (!done()) runNext();
}

void HeavyLoad::readDay(const std::string& name) {
  // The name is recorded even when the read fails; an unreadable file adds no runs.
  m_filesRead.push_back(name);
  if (!readFileInto(m_dir / name, m_buf)) return;
  forEachFinishedRun(m_buf, m_label, [this](const FinishedRun& run) { m_collector.add(run); });
}

void HeavyLoad::readCache() {
  const std::vector<std::string> caches =
      listFolder(m_dir, [this](std::string_view name) { return isHeavyCacheName(name, m_kategoriNo); });
  if (!caches.empty()) {
    m_cacheName = caches.front();
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_dir / m_cacheName, ec);
    std::string bytes;
    // The size is checked first so an oversized file is never read; oversized, unreadable or
    // rejected all count as unusable.
    if (!ec && size <= kHeavyCacheMaxBytes && readFileInto(m_dir / m_cacheName, bytes))
      m_cache = decodeHeavyCache(bytes);
    if (!m_cache) {
      // Not whole: its runs cannot be trusted, so every day file is read again.
      (void)removePlaced(m_dir / m_cacheName);
      m_cacheName.clear();
    }
  }
  m_cacheUsed = m_cache.has_value();

  const std::string todayText = formatYYMMDD(m_today);
  const size_t n = m_dayFiles.size();
  // Only the first six characters of the last name are compared with today's text.
  const bool hasToday = n > 0 && m_dayFiles.back().compare(0, 6, todayText) == 0;
  const size_t walkEnd = hasToday ? n - 1 : n;  // files [0, walkEnd) newest first

  if (m_cacheUsed) {
    for (size_t c = 0; c < kHeavyColumns; ++c)
      m_pieces.push_back({static_cast<int>(c), [this, c] { m_collector.addColumn(c, m_cache->col[c]); }});
    m_pieces.push_back({-1, [this, walkEnd] {
                          // Walks from newest down and stops at the first file dated before the
                          // cache, comparing six-character prefixes as strings.
                          const std::string cacheDate = m_cacheName.substr(0, 6);
                          for (size_t i = walkEnd; i-- > 0;) {
                            if (m_dayFiles[i].substr(0, 6) < cacheDate) break;
                            readDay(m_dayFiles[i]);
                          }
                        }});
    m_pieces.push_back({10, [this] { writeCache(); }});
  } else {
    for (size_t i = walkEnd; i-- > 0;) {
      // With 40 files and none of today, the newest (i = 39) gets 19 - 780/40 = 0 and the oldest
      // 19.
      const int mark = 19 - static_cast<int>(20 * i / n);
      m_pieces.push_back({mark, [this, i] { readDay(m_dayFiles[i]); }});
    }
    m_pieces.push_back({-1, [this] { writeCache(); }});
  }
  // Read after the cache write, so the new cache stops before today.
  m_pieces.push_back({m_cacheUsed ? 11 : -1, [this, hasToday] {
                        if (hasToday) readDay(m_dayFiles.back());
                      }});
  if (m_cacheUsed)
    for (int mark = 12; mark <= 19; ++mark) m_pieces.push_back({mark, nullptr});
  m_pieces.push_back({20, nullptr});
}

void HeavyLoad::writeCache() {
  std::error_code ec;
  if (!std::filesystem::is_directory(m_dir, ec)) return;  // no history, nothing to keep
  const std::string name = heavyCacheName(m_today, m_kategoriNo);
  m_writeError = writeWholeFile(m_dir / name, encodeHeavyCache(m_collector.lists()));
  // The old cache goes only after a successful write under another name; one written earlier today
  // is replaced by the write itself.
  if (m_writeError.empty() && !m_cacheName.empty() && m_cacheName != name) (void)removePlaced(m_dir / m_cacheName);
}

}  // namespace yomi
