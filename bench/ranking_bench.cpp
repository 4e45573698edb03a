// The ranking file of 5,000 participants: read, cut, the user's rows placed,
// the speed statistics, both lists' item texts with their ranks and the level
// counts. Reported as the median of repetitions.
#include <benchmark/benchmark.h>

#include <string>

#include "common/Cp932.h"
#include "common/Points.h"
#include "ranking/Ranking.h"
#include "ranking/RankingList.h"

using namespace yomi;

namespace {

std::string generatedFile(int n) {
  static const char* const levels[] = {"XA", "XB", "SS", "SA", "A", "B", "-", "ZC", "J"};
  std::string s = "26.12.14 全国ランキング\r\n";
  for (int i = 0; i < n; ++i)
    s += "参加者" + std::to_string(i) + "," + std::to_string(1200000 - i * 200) + "," + levels[i % 9] + "\r\n";
  s += "--\r\n";
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < n; ++i) {
      const std::string t = i > n - 200 ? "999" : std::to_string(30 + i / 40) + "." + std::to_string(100 + i % 900);
      s += "参加者" + std::to_string((i * 7 + k) % n) + "," + t + "," + levels[(i + k) % 9] + "\r\n";
    }
    s += "--\r\n";
  }
  return toCp932Lossy(s);
}

void BM_RankingLoad(benchmark::State& state) {
  const std::string bytes = generatedFile(5000);
  UserValues u;
  u.CurTime = {50.5f, 61.25f, 999.0f, 70.0f};
  u.KanouTime = {48.0f, 59.0f, 999.0f, 66.0f};
  for (size_t k = 0; k < 4; ++k) {
    u.CurPts[k] = categoryPoints(static_cast<int>(k), u.CurTime[k]);
    u.CurPoint += u.CurPts[k];
    u.KanouPts[k] = categoryPoints(static_cast<int>(k), u.KanouTime[k]);
    u.KanouPoint += u.KanouPts[k];
  }
  for (auto _ : state) {
    RankingData d = parseRanking(bytes, u);
    RankList l1 = buildOverallList(d, u);
    RankList l2 = buildModeList(d, 0, u);
    benchmark::DoNotOptimize(l1.items.data());
    benchmark::DoNotOptimize(l2.counts.c.data());
  }
}
BENCHMARK(BM_RankingLoad)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
