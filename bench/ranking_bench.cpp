// The ranking file of 5,000 participants: read, cut, the user's rows placed,
// the speed statistics, both lists' item texts with their ranks and the level
// counts. Reported as the median of repetitions.
#include <benchmark/benchmark.h>

#include <string>

#include "HeavyData.h"
#include "common/Points.h"
#include "ranking/Ranking.h"
#include "ranking/RankingList.h"

using namespace yomi;

namespace {

void BM_RankingLoad(benchmark::State& state) {
  const std::string bytes = benchdata::rankingFileBytes(benchdata::kParticipants);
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
