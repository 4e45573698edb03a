// The whole end-of-run record update against full files: read the top table,
// the detail records and the day records (as the reset to READY does), then
// every update of the chain with its file writes (per-kana and per-word files
// read and written, save-all of the top table and detail records, the day
// record file). Reported as the median of repetitions. The files live under
// the temporary folder (TMPDIR): on a disk the wall time is mostly the flush
// of each of the five files to the device.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "common/RunState.h"
#include "main/RecordUpdates.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<RunState> fullRun() {
  auto r = std::make_unique<RunState>();
  const char* kana[] = {"か", "っ", "ス", "゛", "ー", "ん", "よ"};
  int p = 0, w = 0;
  while (p < RunKeys) {
    r->GokuTbl[static_cast<size_t>(w)] = "語句";
    r->GokuIdx[static_cast<size_t>(w)] = (w * 37) % 3300;
    for (int k = 0; k < 4 && p < RunKeys; ++k) {
      r->strMoji[static_cast<size_t>(p)] = kana[(p + k) % 7];
      r->strKeyPtn[static_cast<size_t>(p)] = "１";
      r->GoNoTbl[static_cast<size_t>(p++)] = w;
    }
    if (p < RunKeys) {
      r->strMoji[static_cast<size_t>(p)] = "_";
      r->GoNoTbl[static_cast<size_t>(p++)] = SeparatorWord;
    }
    ++w;
  }
  r->ToutatsuJikoku[0] = 100000;
  for (size_t i = 1; i <= RunKeys; ++i) r->ToutatsuJikoku[i] = r->ToutatsuJikoku[i - 1] + 80 + (i * 7) % 60;
  for (size_t i = 0; i < RunKeys; ++i) r->MissJikoku[i] = i % 9 ? 0 : r->ToutatsuJikoku[i] + 40;
  r->Konkai.Lap.fill(4.0f);
  r->Konkai.Total = 32.0f;
  r->Konkai.Miss = 31;
  r->Konkai.Tasseibi = "14.01.13";
  r->RomajiSu280 = 420;
  return r;
}

void writeFullFiles(const fs::path& dir, const RunState& run) {
  TimeTable t{};
  TimeTblEmptyValues(t);
  for (size_t i = 0; i < TopRows; ++i) {
    t[i].Name = i < 15 ? "みなも" : "";
    t[i].Total = 30.0f + static_cast<float>(i) * 0.1f;
    t[i].Lap.fill(t[i].Total / 8);
    t[i].Tasseibi = "14.01.13";
  }
  auto d = std::make_unique<DtldTable>();
  for (DtldRec& rec : *d) {
    DtldSet(rec, run);
    rec.JunDate = 41652;
  }
  auto b = std::make_unique<BptnFile>();
  for (int k = 0; k < 4; ++k) KanaBetsuKiroku(*b, (*d)[0]);
  PoorTable p(PoorRecords);
  for (PoorRec& rec : p)
    for (int k = 0; k < 10; ++k) rec.push(0.2f, 0.01f);
  PastTable past{};
  for (int day = 0; day < 400; ++day) PastKoushin(past, day % 4, 40, "d" + std::to_string(day), 1);
  saveTimeTable(dir, 0, t);
  saveDtldTable(dir, 0, *d);
  saveBptnFile(dir, 0, *b);
  savePoorTable(dir, 0, p);
  savePastTable(dir, past);
}

void BM_EndOfRunUpdate(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "yomi_records_bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto run = fullRun();
  writeFullFiles(dir, *run);
  auto dtld = std::make_unique<DtldTable>();
  std::vector<int32_t> idx(run->GokuIdx.begin(), run->GokuIdx.end());

  for (auto _ : state) {
    // What the reset to READY holds in memory before the run.
    TimeTable tbl = loadTimeTable(dir, 0);
    TimeTblEmptyValues(tbl);
    loadDtldTable(dir, 0, *dtld);
    PastTable past = loadPastTable(dir);

    DtldSet((*dtld)[0], *run);
    SpeedTop10Koushin(tbl, (*dtld)[0]);
    std::string msg = KanaBetsuKirokuFile(dir, 0, (*dtld)[0]);
    msg += PoorKoushinFile(dir, 0, (*dtld)[0], idx);
    TopLapKoushin(tbl, run->Konkai);
    RankInInput in;
    in.Konkai = run->Konkai;
    in.RomajiSu280 = run->RomajiSu280;
    in.today = 41652;
    const RankInResult r = RankIn(tbl, *dtld, in);
    const std::string lastName = RankInSetName(tbl, r.RankInNo, "みなも", 0);
    msg += ZenHozon(dir, 0, tbl, *dtld, ZenHozonInput{0, 0, lastName, "", 0});
    PastKoushin(past, 0, run->Konkai.Total, run->Konkai.Tasseibi, r.RankInNo);
    msg += savePastTable(dir, past);
    if (!msg.empty()) state.SkipWithError(msg.c_str());
    benchmark::DoNotOptimize(past);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_EndOfRunUpdate)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
