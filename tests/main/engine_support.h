#pragma once
// Small word lists and a typist for the run-engine tests.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineKeys.h"
#include "common/KanaKey.h"
#include "main/RunEngine.h"
#include "words/WordList.h"

namespace yomi::test {

// Four category lists; `entries` go to category `kat` from index `first` on.
struct TestLists {
  std::vector<WordEntry> entries;
  WordPart part{};
  WordList lists[4]{};
  TestLists(std::vector<WordEntry> e, int kat = 0, int32_t first = 0) : entries(std::move(e)) {
    part = WordPart{first, first + static_cast<int32_t>(entries.size()) - 1, entries.data()};
    for (auto& l : lists) l = WordList{nullptr, 0};
    lists[kat] = WordList{&part, 1};
  }
};

// Lays a run out and starts it at once: READY at `ready`, GO at ready + 50.
inline void startRun(RunEngine& e, const WordList* lists, RunOptions opt, ClockMs ready, double timeOfDay) {
  opt.intCountDown = 1;
  e.resetToReady();
  auto r = e.ready(lists, opt, ready);
  ASSERT_TRUE(r.accepted);
  auto c = e.countdownTick(ready + 50, timeOfDay, opt);
  ASSERT_TRUE(c.go);
}

// Types correctly up to position p, 100 ms a key after `from`.
inline ClockMs typeTo(RunEngine& e, int p, const RunOptions& opt, ClockMs from) {
  while (e.state().YomiPos < p) {
    from += 100;
    auto k = expectedKey(e);
    e.judgeKey(k.code, k.mask, from, opt);
  }
  return from;
}

}  // namespace yomi::test
