#include "main/RecordChain.h"

#include "common/Files.h"
#include "common/Format.h"
#include "main/DetailText.h"

namespace yomi {

ChainResult runRecordChain(RunTables& tables, const RunState& run, const RunResult& result, const ChainSettings& cfg,
                           const LocalTime& now, RunCounters& counters, const ChainHooks& hooks) {
  ChainResult out;
  out.LastName = cfg.LastName;
  out.sngMokuhyou = cfg.sngMokuhyou;
  const int kat = cfg.KategoriNo;
  // The return to READY in the middle clears the run's laps; the steps after it
  // read this copy.
  const TimeRec konkai = run.Konkai;
  auto note = [&out](std::string message) {
    if (!message.empty()) out.messages.push_back(std::move(message));
  };
  // The chain's files are reported together, at its end: their folder is
  // flushed once, then. The window's steps in between (dialogs, the return to
  // READY) write on their own and flush at once.
  FolderSyncBatch folderSync;

  DtldSet(tables.DtldTbl[0], run);
  SpeedTop10Koushin(tables.TimeTbl, tables.DtldTbl[0]);
  note(KanaBetsuKirokuFile(cfg.folder, kat, tables.DtldTbl[0]));
  note(PoorKoushinFile(cfg.folder, kat, tables.DtldTbl[0], run.GokuIdx));
  TopLapKoushin(tables.TimeTbl, konkai);

  RankInInput in;
  in.Konkai = konkai;
  in.RomajiSu280 = run.RomajiSu280;
  in.BackSpaceMode = cfg.BackSpaceMode;
  in.today = dayNumber(now.date);
  in.intMokuhyouShurui = cfg.intMokuhyouShurui;
  in.sngMokuhyou = cfg.sngMokuhyou;
  out.rank = RankIn(tables.TimeTbl, tables.DtldTbl, in);
  const RankInResult& rk = out.rank;
  if (rk.mokuhyouChanged) {
    out.sngMokuhyou = rk.sngMokuhyou;
    out.mokuhyouTip = rk.mokuhyouTip;
  }
  const bool topFifteen = rk.RankInNo <= 14;
  if (hooks.rankDecided) hooks.rankDecided(rk);

  ResultDialogData d;
  d.compact = cfg.CompactMode;
  d.RankInNo = rk.RankInNo;
  d.Douchaku = rk.Douchaku;
  d.DouchakuSu = rk.DouchakuSu;
  d.askName = topFifteen && !cfg.CompactMode;
  d.defaultName = cfg.LastName;
  if (!topFifteen) {
    d.distance1 = formatSingle(rk.behindFirst, "##0.000") + " 秒";
    d.distance15 = formatSingle(rk.behind15th, "##0.000") + " 秒";
  }
  d.compactTime = "Time:" + rightAlign(formatSingle(konkai.Total, "#0.000"), 7) + "s";
  d.levelText = result.level.LevelStr;
  d.missText = std::to_string(konkai.Miss);
  const int32_t dialogTime = now.secondsSinceMidnight;  // the row's name when none is given
  std::string typed = cfg.LastName;
  if (hooks.resultDialog) {
    FolderSyncBatch::Suspend windowStep;
    std::string answer = hooks.resultDialog(d);
    if (d.askName) typed = std::move(answer);
  }
  if (topFifteen) out.LastName = RankInSetName(tables.TimeTbl, rk.RankInNo, typed, dialogTime);

  ZenHozonInput save;
  save.sngMokuhyou = out.sngMokuhyou;
  save.intMokuhyouShurui = cfg.intMokuhyouShurui;
  save.LastName = out.LastName;
  save.strKyuKeisaiMei = cfg.strKyuKeisaiMei;
  save.lngKyuShinkiKoushin = cfg.lngKyuShinkiKoushin;
  auto logLine = [&] {
    note(UchikiriKiroku(cfg.folder, now, kat, konkai, result.level.LevelStr, rk.RankInNo, rk.DouchakuSu, counters));
  };
  // The result windows read the top table and the detail records from their
  // files: where those were not written, a window would show an older row as
  // the run. The run is then only named in the message of files not saved.
  bool tablesSaved = false;
  auto saveAll = [&] {
    note(ZenHozon(cfg.folder, kat, tables.TimeTbl, tables.DtldTbl, save, hooks.saveSettings, &tablesSaved));
  };
  if (rk.RankInNo >= TopRows) {
    saveAll();
    logLine();
  } else {
    logLine();
    saveAll();
  }
  if (hooks.returnToReady) {
    FolderSyncBatch::Suspend windowStep;
    hooks.returnToReady();
  }
  if (!cfg.CompactMode && hooks.openResultWindow && tablesSaved) {
    FolderSyncBatch::Suspend windowStep;
    if (topFifteen) {
      hooks.openResultWindow(true);
    } else if (!cfg.ShousaiNashi) {
      hooks.openResultWindow(false);
    }
  }

  note(DetailTxtHozon(cfg.folder, kat, tables.DtldTbl[0]));
  PastKoushin(tables.PastTbl, kat, konkai.Total, konkai.Tasseibi, rk.RankInNo);
  note(savePastTable(cfg.folder, tables.PastTbl));
  // Every file's rename on the disk before the window hears of the result.
  folderSync.finish();

  out.quit = cfg.blnAtoIkkai;
  if (!out.quit && rk.RankInNo == 0 && tablesSaved) {
    out.rebuildTargetMenu = true;
    out.targetMenuBest = static_cast<float>(roundHalfAway(static_cast<double>(konkai.Total) * 1000.0) / 1000.0);
  }
  return out;
}

}  // namespace yomi
