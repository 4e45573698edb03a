#pragma once
// The reference of the benchmarks that read a folder's files: what `ls` and
// `cat` do, done in this process (no shell, no process start): the folder's
// names listed and sorted, then the chosen files read whole through one
// buffer, nothing kept or parsed. And the timing of a benchmark's work beside
// its reference, in turn.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Figures.h"

namespace yomi::bench {

// The names in `dir` (files and folders, "." and ".." left out), sorted;
// empty when it cannot be listed.
inline std::vector<std::string> listedNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Reads the file to its end through one buffer, handing each piece read to
// piece(data, size); false when it could not be read.
template <class Piece>
bool readPieces(const std::filesystem::path& path, Piece&& piece) {
  static std::vector<char> buffer(128 * 1024);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = 0;
  while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) piece(buffer.data(), static_cast<size_t>(n));
  ::close(fd);
  return n == 0;
}

// Reads the files `names` of `dir` to their end; the bytes read, or -1 when
// one could not be read.
inline long long readThrough(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  long long total = 0;
  for (const std::string& name : names)
    if (!readPieces(dir / name, [&](const char*, size_t n) { total += static_cast<long long>(n); })) return -1;
  return total;
}

// The lines of the files `names` of `dir` that hold `part` (every line when
// it is empty; a last line without its end counts), or -1 when one could not
// be read: what the files hold for the work to read, counted outside any clock.
inline long long linesIn(const std::filesystem::path& dir, const std::vector<std::string>& names,
                         const std::string& part = "") {
  long long lines = 0;
  for (const std::string& name : names) {
    std::string bytes;
    if (!readPieces(dir / name, [&](const char* data, size_t n) { bytes.append(data, n); })) return -1;
    for (size_t pos = 0; pos < bytes.size();) {
      const size_t end = std::min(bytes.find('\n', pos), bytes.size());
      if (std::string_view(bytes).substr(pos, end - pos).find(part) != std::string_view::npos) ++lines;
      pos = end + 1;
    }
  }
  return lines;
}

// The names among `names` that end with `suffix` (a shell's "*suffix").
inline std::vector<std::string> endingWith(const std::vector<std::string>& names, const std::string& suffix) {
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(n);
  return out;
}

// Wall time of f(), ms.
template <class F>
double wallMs(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct BesideReference {
  double workMs = 0;  // medians; NaN when the work read other than it should
  double refMs = 0;   // NaN when the reference read nothing
};

// Each iteration times `work` and `reference` in turn (which goes first
// alternates, so that neither always follows the other); `prepare` runs
// untimed before the work. The benchmark's own time is the work's.
// reference() answers the bytes it read (-1 when it could not read them): a
// reference that read nothing did not do the work, and measured nothing.
// work() answers what it read as far as its result tells (files, lines or
// bytes), and `workReads` is that count of the reference's files: work that
// read anything else did not do the reference's work, and measured nothing
// either.
template <class Prepare, class Work, class Reference>
BesideReference timeBesideReference(benchmark::State& state, Prepare&& prepare, Work&& work, Reference&& reference,
                                    long long workReads) {
  std::vector<double> workMs, refMs;
  bool refRead = true;
  long long workRead = workReads;  // the first count that differs, if one does
  const auto timeReference = [&] { refMs.push_back(wallMs([&] { refRead = reference() > 0 && refRead; })); };
  for (auto _ : state) {
    const bool refFirst = workMs.size() % 2 == 1;
    if (refFirst) timeReference();
    prepare();
    long long read = 0;
    const double ms = wallMs([&] { read = work(); });
    if (workRead == workReads) workRead = read;
    if (!refFirst) timeReference();
    workMs.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  BesideReference r{percentile(workMs, 0.5), percentile(refMs, 0.5)};
  if (!refRead) r.refMs = std::numeric_limits<double>::quiet_NaN();
  if (workRead != workReads || workReads <= 0) {
    std::printf("  the work read %lld where its reference's files hold %lld\n", workRead, workReads);
    r.workMs = std::numeric_limits<double>::quiet_NaN();
  }
  state.counters["ref_ms"] = r.refMs;
  state.counters["x_ref"] = r.workMs / r.refMs;
  return r;
}

}  // namespace yomi::bench
