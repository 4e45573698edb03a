#pragma once
// Valid record files with every field in use, and the deterministic damage the
// mutation tests do to them (same sequence on every machine and run).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "common/DtldRec.h"
#include "common/TimeFile.h"

namespace yomi::test {

// Writes a file of the test's own (no flush to the disk: the program's writer
// syncs its own files). "" when it was written, else a message naming the file.
[[nodiscard]] inline std::string putFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return out ? std::string() : file.string() + ": not written";
}

// Valid files with every field in use.
inline std::string validTimeFile() {
  TimeTable t{};
  TimeTblEmptyValues(t);
  for (size_t i = 0; i < TimeRows; ++i) {
    t[i].Name = i % 3 ? "名前" + std::to_string(i) : "";
    if (i < 100) t[i].Total = 30.0f + static_cast<float>(i);
    t[i].Lap.fill(3.75f);
    t[i].Miss = static_cast<int32_t>(i);
    t[i].Tasseibi = "14.01.13";
  }
  return encodeTimeTable(t);
}

inline std::unique_ptr<DtldTable> validDtld() {
  auto t = std::make_unique<DtldTable>();
  for (size_t r = 0; r < 4; ++r) {
    DtldRec& d = (*t)[r];
    for (size_t i = 0; i < 280; ++i) {
      const bool sep = i % 5 == 4;
      d.Moji[i] = sep ? "_" : "か";
      d.KeyTime[i] = static_cast<float>(90 + i % 40);
      d.GoNo[i] = sep ? DtldSeparator : static_cast<int32_t>(i / 5);
      d.MissTime[i] = i % 7 ? -1000.0f : 55.0f;
      d.KeyPtn[i] = sep ? "" : "１";
    }
    for (size_t w = 0; w < 56; ++w) d.Goku[w] = "語句";
    d.TotalTime = 31.5f;
    d.LapTime.fill(3.9375f);
    d.MissCount = 40;
    d.JunDate = 41652;
  }
  return t;
}

// Deterministic damage: a truncation, flipped bytes, a run of 0xFF (huge string
// counts), or bytes cut out of the middle. Into `s`, whose memory is reused.
inline void damage(const std::string& valid, std::mt19937& rng, std::string& s) {
  s.assign(valid);
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  switch (rng() % 4) {
    case 0:
      s.resize(pick(s.size() + 1));
      break;
    case 1:
      for (int k = 0, n = 1 + static_cast<int>(rng() % 16); k < n && !s.empty(); ++k) s[pick(s.size())] ^= static_cast<char>(1 + rng() % 255);
      break;
    case 2: {
      size_t at = pick(s.size());
      for (size_t k = at; k < std::min(s.size(), at + 1 + rng() % 8); ++k) s[k] = '\xFF';
      break;
    }
    default: {
      size_t at = pick(s.size());
      s.erase(at, 1 + rng() % 64);
      break;
    }
  }
}

inline std::string damage(const std::string& valid, std::mt19937& rng) {
  std::string s;
  damage(valid, rng, s);
  return s;
}

inline std::string randomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

}  // namespace yomi::test
