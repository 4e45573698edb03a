#pragma once
// Runs for the detail window's tests, built from plain values: words typed one
// after another, each followed by a separator "_", until 280 keystrokes; the
// last word is cut off by the 280th keystroke.
#include <string>
#include <vector>

#include "common/DtldRec.h"
#include "common/Utf8.h"

inline void finishRun(yomi::DtldRec& r) {
  double sum = 0;
  for (int i = 0; i < 280; ++i) sum += r.KeyTime[static_cast<size_t>(i)];
  r.TotalTime = static_cast<float>(sum / 1000);
  for (int k = 0; k < 8; ++k) {
    double lap = 0;
    for (int i = 35 * k; i < 35 * k + 35; ++i) lap += r.KeyTime[static_cast<size_t>(i)];
    r.LapTime[static_cast<size_t>(k)] = static_cast<float>(lap / 1000);
  }
  int misses = 0;
  for (int i = 0; i < 280; ++i) misses += r.MissTime[static_cast<size_t>(i)] > 0 ? 1 : 0;
  r.MissCount = misses;
}

inline yomi::DtldRec makeRun(const std::vector<std::string>& words, float msPerKey = 200) {
  yomi::DtldRec r;
  int p = 0;
  for (int w = 0; p < 280; ++w) {
    const std::string& word = words[static_cast<size_t>(w) % words.size()];
    r.Goku[static_cast<size_t>(w)] = word;
    for (const std::string& ch : yomi::utf8Chars(word)) {
      if (p >= 280) break;
      r.Moji[static_cast<size_t>(p)] = ch;
      r.GoNo[static_cast<size_t>(p)] = w;
      ++p;
    }
    if (p >= 280) break;
    r.Moji[static_cast<size_t>(p)].assign(1, '_');  // not = "_": GCC 12 warns (-Wrestrict) wrongly
    r.GoNo[static_cast<size_t>(p)] = yomi::DtldSeparator;
    ++p;
  }
  for (int i = 0; i < 280; ++i) {
    r.KeyTime[static_cast<size_t>(i)] = msPerKey;
    r.MissTime[static_cast<size_t>(i)] = -1;
  }
  finishRun(r);
  return r;
}
