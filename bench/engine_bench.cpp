// Keystroke judging speed: one key event, and a whole scripted run of 280
// keystrokes reported per keystroke (median and 99th percentile).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "common/KanaKey.h"
#include "main/RunEngine.h"
#include "words/WordList.h"

using namespace yomi;

namespace {

const WordEntry kEntries[] = {{"東京", "とうきょう", "０１０１１"}, {"ガス", "か゛す", "０１１"},
                              {"を", "を", "１"},                  {"六", "ろく", "０１"},
                              {"漢字", "かんし゛", "０１０１"}};
const WordPart kPart{0, 4, kEntries};
const WordList kLists[4] = {{&kPart, 1}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}};

// Returned by value, so each benchmark can copy this started engine and start again from it; it
// aborts rather than measure an engine that refused the lists.
RunEngine startedEngine(const RunOptions& opt) {
  RunEngine e(42);
  if (!e.ready(kLists, opt, 0).accepted) std::abort();  // the four words always lay out
  e.countdownTick(5000, 0, opt);
  return e;
}

// A "_" character takes Space with no modifier; otherwise the table packs both values, code in the
// last three digits and mask in the thousands, so 1065 gives code 65 and mask 1.
void expectedKey(const RunEngine& e, int& code, int& mask) {
  const auto& r = e.state();
  const auto y = static_cast<size_t>(r.YomiPos);
  if (r.strMoji[y] == "_") {
    code = vk::Space;
    mask = 0;
  } else {
    code = r.KeyCodeTbl[y] % 1000;
    mask = r.KeyCodeTbl[y] / 1000;
  }
}

RunOptions benchOptions() {
  RunOptions opt;
  opt.intCountDown = 1;
  // Misses never reaching the limit lets BM_JudgeMissKeystroke press wrong keys forever and
  // BM_ScriptedRun keep its every-20th miss.
  opt.MissJougen = 1 << 30;  // misses never end the run here
  opt.sngMokuhyou = 5.0f;
  return opt;
}

// A miss keeps the position, so the same judging work repeats.
void BM_JudgeMissKeystroke(benchmark::State& state) {
  const RunOptions opt = benchOptions();
  RunEngine e = startedEngine(opt);
  KeyResult out;
  out.effects.reserve(64);
  // Key times start at 6000, past the countdown tick at 5000, and rise on every key so each
  // timestamp is newer than the last.
  ClockMs t = 6000;
  for (auto _ : state) {
    e.judgeKey(vk::F11, 0, ++t, opt, out);
    benchmark::DoNotOptimize(out.effects.data());
  }
}
BENCHMARK(BM_JudgeMissKeystroke);

void BM_JudgeAcceptedKeystroke(benchmark::State& state) {
  const RunOptions opt = benchOptions();
  const RunEngine start = startedEngine(opt);
  RunEngine e = start;
  KeyResult out;
  out.effects.reserve(64);
  ClockMs t = 6000;
  for (auto _ : state) {
    // Once every key of the run is consumed, the copy is restored and the clock reset outside the
    // timed region, so only judging is measured.
    if (e.state().YomiPos >= RunKeys) {
      state.PauseTiming();
      e = start;
      t = 6000;
      state.ResumeTiming();
    }
    int code, mask;
    expectedKey(e, code, mask);
    e.judgeKey(code, mask, t += 150, opt, out);
    benchmark::DoNotOptimize(out.effects.data());
  }
}
BENCHMARK(BM_JudgeAcceptedKeystroke);

// A whole run: 280 accepted keystrokes plus a miss every 20th, each timed.
void BM_ScriptedRun(benchmark::State& state) {
  const RunOptions opt = benchOptions();
  const RunEngine start = startedEngine(opt);
  KeyResult out;
  out.effects.reserve(256);
  std::vector<double> perKey;
  // Reserved ahead so vector growth stays out of the measured loop across many iterations.
  perKey.reserve(300000);
  for (auto _ : state) {
    state.PauseTiming();
    RunEngine e = start;
    state.ResumeTiming();
    ClockMs t = 6000;
    int n = 0;
    while (e.phase() == RunPhase::Running) {
      int code, mask;
      // n counts every key, misses included, so exactly one key in 20 is F11.
      if (++n % 20 == 0) {
        code = vk::F11;
        mask = 0;
      } else {
        expectedKey(e, code, mask);
      }
      const auto a = std::chrono::steady_clock::now();
      e.judgeKey(code, mask, t += 150, opt, out);
      const auto b = std::chrono::steady_clock::now();
      perKey.push_back(std::chrono::duration<double, std::nano>(b - a).count());
    }
    benchmark::DoNotOptimize(e.state().Konkai.Lap.data());
  }
  std::sort(perKey.begin(), perKey.end());
  if (!perKey.empty()) {
    // Index percentiles on the sorted samples: with 300 keys the median is entry 150 and p99 is
    // entry 297.
    state.counters["key_median_ns"] = perKey[perKey.size() / 2];
    state.counters["key_p99_ns"] = perKey[perKey.size() * 99 / 100];
    state.counters["keys"] = static_cast<double>(perKey.size());
  }
}
BENCHMARK(BM_ScriptedRun);

}  // namespace

BENCHMARK_MAIN();
