/*
 * Runs the cycle from READY to the end of a run. ReadyJunbi loads the category's records and
 * resets every display and timer; Start_Click asks the RunEngine to start, then timer2 drives
 * countdownTick until GO, after which timer1 drives clockTick and timer3 lampTick. Keys reach
 * judgeKey through the application-wide event filter, the engine turns each into a KeyResult of
 * effects, and applyEffects paints them and then takes at most one of escape, abort or finish.
 * finishRun shows the level and verdict, and runRecordChainNow runs the record chain, whose hooks
 * open the result dialog and windows and return to READY. ReadyJunbi resets m_running, key
 * preview, timers and engine phase together.
 */
#include "main/frmMain.h"
// READY and the run: the countdown, the judged keys and what they show, the end of a run and its records.

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/Clock.h"
#include "common/DateTime.h"
#include "common/Format.h"
#include "common/Messages.h"
#include "common/KanaKey.h"
#include "common/Kategori.h"
#include "main/MainView.h"
#include "main/RecordLoad.h"
#include "main/RecordUpdates.h"
#include "main/UiCellGrid.h"
#include "main/UiReadoutLabel.h"
#include "platform/Keys.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"

#include "main/frmMainParts.h"

namespace yomi {

using namespace mainwin;

// ---- READY ----------------------------------------------------------------------

void frmMain::loadRecords() {
  // -1 marks the records as not loaded until the very end, so an end asked for during the messages
  // below leaves it unset.
  m_loadedKategori = -1;
  const int k = m_shared.KategoriNo;
  // The files that could not be created are kept for later, apart from the unreadable and damaged
  // lists.
  RecordFilesLoad load = loadRecordFiles(m_shared.programFolder, k, *m_tables);
  m_recordFileFailures = std::move(load.notCreated);
  // Records that cannot be read load as empty, and the writers keep away from
  // them; a damaged file loads as far as it can be read, kept as its copy
  // first. The user is told once per file.
  auto firstTime = [](const std::string& f, std::vector<std::string>& shown) {
    // The shown lists are members, so returning to READY on the same category does not repeat a
    // message already given.
    if (std::find(shown.begin(), shown.end(), f) != shown.end()) return false;
    shown.push_back(f);
    return true;
  };
  std::vector<std::string> unreadable;
  for (const std::string& u : load.unreadable)
    if (firstTime(u, m_unreadableShown)) unreadable.push_back(u);
  // One message lists all newly unreadable files.
  if (!unreadable.empty()) tell(failuresMessage(kMsgFilesNotRead, unreadable));
  std::vector<DamagedRecordFile> damaged;
  for (const DamagedRecordFile& d : load.damaged)
    if (firstTime(d.file, m_damagedShown)) damaged.push_back(d);
  if (!damaged.empty()) tell(recordsDamagedMessage(damaged));
  // An end asked for in those messages came before the records were loaded.
  if (!endAskedAtStartUp()) m_loadedKategori = k;
}

void frmMain::ReadyJunbi() {
  const int k = m_shared.KategoriNo;
  const ReadyColours c = readyColours(k, m_shared.settings);
  m_kategoriIro = c.kategoriIro;
  setWindowTitle(qs(yomi::windowTitle(k)));
  m_label7->setText(qs(label7Caption(k)));
  applyDisplayOptions();

  loadRecords();
  // Category 0 only: the top-lap row's Name and Miss are kept before the table is emptied, for the
  // record chain.
  if (k == 0) {
    m_strKyuKeisaiMei = m_tables->TimeTbl[RowTopLap].Name;
    m_lngKyuShinkiKoushin = m_tables->TimeTbl[RowTopLap].Miss;
  }
  TimeTblEmptyValues(m_tables->TimeTbl);
  m_sngMokuhyou = storedTarget(m_tables->TimeTbl[RowTarget].Lap[0]);
  // The target kind is read through storedInt with bounds 0 and kTargetKindCount - 1 and fallback
  // 0.
  m_intMokuhyouShurui = storedInt(m_tables->TimeTbl[RowTarget].Lap[1], 0, kTargetKindCount - 1, 0);
  m_label9->hide();
  applyTargetMenus();
  m_LastName = m_tables->TimeTbl[RowBestNorm].Name;

  // Key preview goes off first, so from here keys reach READY and its filter again.
  setKeyPreview(false);
  m_start->setEnabled(true);
  m_timer1->stop();
  m_timer2->stop();
  m_timer3->stop();
  m_running = false;
  // The engine goes back to READY together with m_running and the stopped timers.
  m_engine->resetToReady();

  m_label10->setText(QStringLiteral("-"));
  m_lblMissNo->setText(QStringLiteral("0"));
  setTextColour(m_label3, bgr(ColourBlack));
  m_label3->setText(QString());
  // In compact mode the READY button comes back (GO hid it), the big letter clears and every lap
  // square takes the open colour.
  if (compactMode()) {
    m_start->show();
    m_lblBig->setText(0, QString());
    for (int j = 0; j < LapCount; ++j) m_speSuii->setBack(j, bgr(ColourLapOpen));
  }
  m_keikaTime->setText(QStringLiteral(" 0.0 "));
  for (QLabel* lap : m_lapTime) {
    lap->setText(QString());
    lap->hide();
  }
  setBackColour(m_lblMoji400, bgr(c.kategoriIro));
  m_lblMoji400->show();

  applyFonts();
  const QColor kIro = bgr(c.kategoriIro);
  // Back and fore share the category colour, so the emptied cells show as plain colour until GO.
  for (int p = 0; p < RunKeys; ++p) {
    m_lblMoji->setBack(p, kIro);
    m_lblMoji->setFore(p, kIro);
    m_lblMoji->setText(p, QString());
    m_lblMoji->setBold(p, false);
    m_lblMoji->setCellVisible(p, true);
    m_lblMoji->setAlign(p, Qt::AlignCenter);
    m_lblMoji->setCellPointSize(p, 0);
  }
  for (int i = 0; i < StripLetters; ++i) m_lblBig->setText(i, QString());
  for (int t = 0; t < KanaCells; ++t) {
    // Kana cells take the window background as ink.
    m_lblKana->setFore(t, bgr(SysWindowBackground));
    m_lblKana->setText(t, QString());
    m_lblKana->setAlign(t, Qt::AlignCenter);
  }
  paintLamps();
  setTextColour(m_label7, kIro);
  // Red keys left in the guide from the last run are cleared.
  if (m_shared.blnKeyGuid && m_hooks.restoreGuide) m_hooks.restoreGuide(*this);
  m_picture1->hide();
  // The strip returns to its READY top for this size, since clockTick moves it during a run.
  m_picture1TopTwips = picture1ReadyTop(gamenSize());
  m_picture1->move(m_picture1->x(), px(m_picture1TopTwips));
  // Compact mode is laid out again last, over the resets above.
  if (compactMode()) CompactHyouji();
  applyMenuStates();
  // Focus on READY, so Enter, Esc and the idle hotkeys reach its filter.
  m_start->setFocus();
}

// ---- the run ------------------------------------------------------------------

RunOptions frmMain::runOptions() const {
  // A fresh snapshot of settings and run state on every call, so a changed option counts from the
  // next tick or key.
  const Settings& s = m_shared.settings;
  RunOptions o;
  o.KategoriNo = m_shared.KategoriNo;
  o.blnHiragana = s.blnHiragana;
  o.intCountDown = countDownTicks(s.bytCountDown);
  o.BackSpaceMode = s.BackSpaceMode;
  o.MissJougen = s.Settei[MissJougen];
  o.blnOtoNashi = s.blnOtoNashi;
  o.blnKeyGuid = m_shared.blnKeyGuid;
  o.blnMissGuide = s.blnMissGuide;
  o.blnBigNashi = s.blnBigNashi;
  o.CompactMode = compactMode();
  o.sngMokuhyou = m_sngMokuhyou;
  o.sngIndiUe = s.sngIndiUe;
  o.sngIndiShita = s.sngIndiShita;
  return o;
}

void frmMain::Start_Click() {
  // Ignored while READY is disabled, which covers Enter reaching it during a run.
  if (!m_start->isEnabled()) return;
  BusyCursor busy;
  // In normal mode the pointer is moved out of the way; a y below zero leaves it where it is.
  if (!compactMode()) {
    const QPoint p = QCursor::pos();
    const QRect f = frameGeometry();
    const QPoint clientTop = m_client->mapToGlobal(QPoint(0, 0));
    const int readyBottom = m_client->mapToGlobal(m_start->geometry().bottomLeft()).y();
    const int panelBottom = clientTop.y() + px(m_layout.lblMoji400.top + m_layout.lblMoji400.height);
    const int y = parkedPointerY(p.x(), p.y(), f.left(), f.right(), readyBottom, panelBottom, clientTop.y());
    if (y >= 0) setCursorPos(p.x(), y);
  }
  const ReadyResult r = m_engine->ready(m_wordLists, runOptions(), monotonicMillis());
  // The engine can refuse to start; its message is shown and the window stays at READY.
  if (!r.accepted) {
    messageBox(this, qs(r.message));
    return;
  }
  prepareRunTexts();
  m_running = true;
  m_start->setEnabled(false);
  // Focus leaves READY, so its button no longer takes keys.
  m_client->setFocus();
  applyMenuStates();
  // Keys reach the run's handler from here on: during the countdown it acts
  // only on Esc (back to READY, nothing logged).
  setKeyPreview(true);
  // timer2 drives the countdown from here to GO.
  m_timer2->start();
}

void frmMain::prepareRunTexts() {
  // Once per run rather than on the keys: the strip shows every character of
  // the display text in turn, and the keystroke cells turn bold and plain
  // again word by word.
  const RunState& r = m_engine->state();
  const int size = gamenSize();
  std::vector<UiCellGrid::Ahead> strip, moji;
  // One strip entry per display character.
  strip.reserve(r.TextMoji.size());
  for (const std::string& t : r.TextMoji) strip.push_back({qs(t)});
  // Two entries per keystroke string, plain and bold, each in that string's cell font and
  // alignment.
  moji.reserve(2 * r.strMoji.size());
  for (const std::string& m : r.strMoji) {
    const MojiCellFont f = mojiCellFont(size, m);
    const Qt::Alignment align = f.leftAligned ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    for (bool bold : {false, true}) moji.push_back({qs(m), f.points, bold, align});
  }
  m_lblBig->prepareAhead(strip, 0);
  m_lblMoji->prepareAhead(moji, 0);
  // The read-outs that keys change: their characters rendered once in their
  // fonts (the lap times share one font), at each quarter of a pixel a glyph
  // can be rendered at, since their texts end up anywhere along the line.
  for (UiReadoutLabel* l : {m_label13, m_lblMissNo, m_keikaTime}) l->prepare();
  for (UiReadoutLabel* l : m_lapTime) l->prepare();
  // The scratch image is thrown away; drawing the digits at each quarter-pixel offset only renders
  // the glyphs in these fonts before the first key.
  for (QLabel* l : {m_lblMissNo, m_keikaTime, m_lapTime[0]}) {
    QImage scratch(l->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    p.setFont(l->font());
    for (const qreal quarter : {0.0, 0.25, 0.5, 0.75})
      p.drawText(QRectF(scratch.rect()).translated(quarter, 0), Qt::AlignCenter, QStringLiteral("0123456789. "));
  }
}

void frmMain::countdownTick() {
  // The input method stays off for the whole run.
  setInputMethodEnabled(this, false);
  // Both the window and its client widget are switched off, on every tick.
  setInputMethodEnabled(m_client, false);
  const RunOptions opt = runOptions();
  // The engine gets monotonic milliseconds for timing and wall seconds since midnight.
  const CountdownResult r = m_engine->countdownTick(monotonicMillis(), wallNow().secondsSinceMidnight, opt);
  if (r.show) {
    m_label3->setText(qs(r.label3));
    setTextColour(m_label3, bgr(r.label3Red ? ColourRed : ColourBlack));
    if (compactMode()) m_lblBig->setText(0, qs(r.bigCaption));
  }
  // Before GO a tick only updates the countdown captions.
  if (!r.go) return;
  m_timer2->stop();
  m_timer1->start();
  // timer3 starts only when the engine has lamps running.
  if (m_engine->lampsRunning()) m_timer3->start();
  if (compactMode()) m_start->hide();
  paintGo();
  if (compactMode()) {
    m_lblBig->setText(0, QString());
    m_lblBig->setFore(0, bgr(ColourGoLetter));
  }
  // The engine is told GO is on screen only after it has been painted.
  m_engine->goDisplayed(monotonicMillis());
  setKeyPreview(true);
  // The guide shows the first key unless miss-guide mode is on.
  if (!opt.blnMissGuide) guideHyouji();
}

void frmMain::paintGo() {
  const RunState& r = m_engine->state();
  const RunCells& c = m_engine->cells();
  const int size = gamenSize();
  for (QLabel* lap : m_lapTime) lap->show();
  const QColor face = bgr(SysButtonFace);
  for (int j = 0; j < RunKeys; ++j) {
    const auto u = static_cast<size_t>(j);
    m_lblMoji->setBack(j, face);
    m_lblMoji->setText(j, qs(r.strMoji[u]));
    // Each ink is resolved against the category colour.
    m_lblMoji->setFore(j, bgr(inkColour(c.mojiInk[u], m_kategoriIro)));
    m_lblMoji->setBold(j, c.mojiBold[u]);
    m_lblMoji->setCellVisible(j, !c.mojiHidden[u]);
    const MojiCellFont f = mojiCellFont(size, r.strMoji[u]);
    m_lblMoji->setCellPointSize(j, f.points);
    m_lblMoji->setAlign(j, f.leftAligned ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
  // The cover panel shown at READY is hidden once the cells are painted.
  m_lblMoji400->hide();
  for (int t = 0; t < KanaCells; ++t) {
    const auto u = static_cast<size_t>(t);
    m_lblKana->setText(t, qs(r.TextMoji[u]));
    m_lblKana->setFore(t, bgr(inkColour(c.kanaInk[u], m_kategoriIro)));
    m_lblKana->setAlign(t, kanaCellLeftAligned(r.TextMoji[u]) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
  paintStrip();
  // The strip shows only when the big letters are not switched off.
  if (!m_shared.settings.blnBigNashi) m_picture1->show();
  paintLamps();
}

void frmMain::paintStrip() {
  // The letters move one cell on at each key: one repaint for the row.
  UiCellGrid::UpdateBatch batch(*m_lblBig);
  for (int i = 0; i < StripLetters; ++i) {
    const RunEngine::StripCellView v = m_engine->stripCell(i);
    m_lblBig->setText(i, qs(v.caption));
    m_lblBig->setFore(i, bgr(inkColour(v.ink, m_kategoriIro)));
  }
}

void frmMain::paintLamps() {
  const RunCells& c = m_engine->cells();
  for (int i = 0; i < LampCount; ++i) m_indicator->setBack(i, bgr(inkColour(c.lamps[static_cast<size_t>(i)], m_kategoriIro)));
}

void frmMain::clockTick() {
  const ClockTickResult r = m_engine->clockTick(monotonicMillis());
  m_keikaTime->setText(qs(r.keikaText));
  if (r.moveStrip) {
    // Each tick that asks for it moves the strip on by stripTopAfterTick from its current top.
    m_picture1TopTwips = stripTopAfterTick(m_picture1TopTwips, gamenSize());
    m_picture1->move(m_picture1->x(), px(m_picture1TopTwips));
  }
  // An abort from the clock is handled after the time and strip are painted.
  if (r.abort.aborted) abortRun(r.abort);
}

void frmMain::lampTick() {
  // Repaints only when the engine reports a lamp change.
  if (m_engine->lampTick(runOptions())) paintLamps();
}

void frmMain::setKeyPreview(bool on) {
  // The flag tracks whether the filter is installed, so each install has one matching removal.
  if (on == m_keyPreview) return;
  m_keyPreview = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void frmMain::judgeKey(int code, int mask) {
  const RunOptions opt = runOptions();
  // The pop-up's exec blocks until a choice is made.
  if (m_engine->opensCompactPopup(code, opt)) {
    m_menus[ix(MenuId::mnuEscape)]->exec(m_picture1->mapToGlobal(QPoint(0, 0)));
    if (!m_running) return;  // やり直し was chosen
  }
  // m_keyResult is reused from key to key and filled by the engine.
  m_engine->judgeKey(code, mask, monotonicMillis(), opt, m_keyResult);
  applyEffects(m_keyResult);
}

void frmMain::applyEffects(const KeyResult& r) {
  const RunCells& cells = m_engine->cells();
  bool escape = false, logEscape = false, finished = false;
  // Effects are painted in order; escape, abort and finish are only noted, so all painting is done
  // before any of them resets the window.
  for (const Effect& e : r.effects) {
    switch (e.kind) {
      case Effect::MojiInk: m_lblMoji->setFore(e.index, bgr(inkColour(e.ink, m_kategoriIro))); break;
      case Effect::MojiBold: m_lblMoji->setBold(e.index, e.on); break;
      case Effect::MojiHide:
        m_lblMoji->setCellVisible(e.index, false);
        // A hidden cell is also moved to the parked top, off its slot.
        parkMojiCell(e.index);
        break;
      case Effect::KanaInk: m_lblKana->setFore(e.index, bgr(inkColour(e.ink, m_kategoriIro))); break;
      case Effect::Strip: paintStrip(); break;
      case Effect::StripSwap:
        // After a swap every cell's visibility is read again from the engine.
        for (int p = 0; p < RunKeys; ++p) m_lblMoji->setCellVisible(p, !cells.mojiHidden[static_cast<size_t>(p)]);
        break;
      case Effect::Guide: guideHyouji(); break;
      case Effect::GuideMissKey:
        if (m_shared.blnKeyGuid && m_hooks.colourGuideKey) {
          m_hooks.colourGuideKey(*this, e.index, ColourRed);
          // Shifted keys also colour their shift key.
          if (e.aux == kKeyLeftShift || e.aux == kKeyRightShift) m_hooks.colourGuideKey(*this, e.aux, ColourRed);
        }
        break;
      case Effect::GuideBackSpace:
        if (m_shared.blnKeyGuid && m_hooks.colourGuideKey) m_hooks.colourGuideKey(*this, kKeyBackSpace, ColourRed);
        break;
      case Effect::LapClosed:
        m_lapTime[static_cast<size_t>(e.index)]->setText(qs(lapText(e.seconds)));
        if (compactMode()) m_speSuii->setBack(e.index, bgr(ColourLapClosed));
        break;
      case Effect::Miss: m_lblMissNo->setText(QString::number(e.aux)); break;
      case Effect::Beep: beep(); break;
      case Effect::ImeClose: setInputMethodEnabled(this, false); break;
      case Effect::Escape:
        escape = true;
        // An aux of 1 asks for the interrupted run to be logged.
        logEscape = e.aux == 1;
        break;
      case Effect::RunFinished: finished = true; break;
      case Effect::MissBox: showInMissBox(e.index); break;
      case Effect::Accepted:
      case Effect::SeparatorPassed:
      case Effect::BackSpaceCleared:
      case Effect::Aborted:
      case Effect::Swallow:
        break;
    }
  }
  // Escape takes precedence over abort, and abort over finish.
  if (escape) {
    if (logEscape) logInterrupted();
    ReadyJunbi();
  } else if (r.abort.aborted) {
    abortRun(r.abort);
  } else if (finished) {
    finishRun();
  }
}

void frmMain::guideHyouji() {
  // Nothing to do without the guide or its colouring hook.
  if (!m_shared.blnKeyGuid || !m_hooks.colourGuideKey) return;
  // The previous key's red is cleared first, so miss-guide mode ends with a plain guide.
  if (m_hooks.restoreGuide) m_hooks.restoreGuide(*this);
  if (m_shared.settings.blnMissGuide) return;
  const RunState& r = m_engine->state();
  KeyNo k;
  // Out-of-range positions and strings with no key number leave the guide plain.
  if (r.YomiPos < 0 || r.YomiPos >= RunKeys || !KanaToKeyNo(r.strMoji[static_cast<size_t>(r.YomiPos)], k)) return;
  m_hooks.colourGuideKey(*this, k.bytKeyNo, ColourRed);
  if (k.lngShiftKey == kKeyLeftShift || k.lngShiftKey == kKeyRightShift)
    m_hooks.colourGuideKey(*this, k.lngShiftKey, ColourRed);
}

void frmMain::logInterrupted() {
  const RunState& r = m_engine->state();
  // The interrupted run's laps and counters are logged; any write error goes into the message.
  const std::string err = EscKiroku(m_shared.programFolder, localNow(), m_shared.settings.blnEscHozon,
                                    m_shared.KategoriNo, monotonicMillis(), r.KaishiJikoku, r.Konkai.Lap, m_shared.runCounters);
  tell(failuresMessage(kMsgFilesNotWritten, {err}));
}

void frmMain::abortRun(const AbortInfo& a) {
  // Key preview goes off before anything else, so no more keys reach the engine.
  setKeyPreview(false);
  if (a.logInterrupted) logInterrupted();
  ReadyJunbi();
  // The warning comes after READY is set up, so the window behind it is already reset; an empty
  // text shows nothing.
  if (a.text.empty()) return;
  if (m_hooks.showWarning)
    m_hooks.showWarning(*this, qs(a.text));
  else
    messageBox(this, qs(a.text));
}

void frmMain::finishRun() {
  setKeyPreview(false);
  // Clock and lamp timers stop; the countdown timer stopped at GO.
  m_timer1->stop();
  m_timer3->stop();
  const RunResult res = m_engine->finishRun(wallNow(), runOptions());
  m_keikaTime->setText(qs(res.keikaText));
  // A run the engine did not record goes back to READY and shows its message.
  if (!res.recorded) {
    ReadyJunbi();
    messageBox(this, qs(res.message));
    return;
  }
  m_label10->setText(qs(res.level.LevelStr));
  QFont lf = m_label10->font();
  // The level text has its own font family from the result.
  lf.setFamily(qs(res.level.LevelFont));
  m_label10->setFont(lf);
  if (res.verdict.shown) {
    m_label9->setText(qs(res.verdict.text));
    setTextColour(m_label9, bgr(res.verdict.colour));
    m_label9->show();
  }
  paintLamps();
  const RunCells& c = m_engine->cells();
  for (int t = 0; t < KanaCells; ++t)
    m_lblKana->setFore(t, bgr(inkColour(c.kanaInk[static_cast<size_t>(t)], m_kategoriIro)));
  // The last keystroke cell is left plain.
  m_lblMoji->setBold(RunKeys - 1, false);
  runRecordChainNow(res);
}

void frmMain::runRecordChainNow(const RunResult& res) {
  ChainSettings cfg;
  cfg.folder = m_shared.programFolder;
  cfg.KategoriNo = m_shared.KategoriNo;
  cfg.CompactMode = compactMode();
  cfg.BackSpaceMode = m_shared.settings.BackSpaceMode;
  cfg.ShousaiNashi = m_shared.settings.ShousaiNashi;
  cfg.sngMokuhyou = m_sngMokuhyou;
  cfg.intMokuhyouShurui = m_intMokuhyouShurui;
  cfg.LastName = m_LastName;
  cfg.strKyuKeisaiMei = m_strKyuKeisaiMei;
  cfg.lngKyuShinkiKoushin = m_lngKyuShinkiKoushin;
  cfg.blnAtoIkkai = m_blnAtoIkkai;

  // An end asked for while the chain runs (it waits in its windows) opens
  // no further window; the window closes once the chain has returned.
  ChainHooks hooks;
  // Rank, count and Douchaku go to shared state before the dialog; with no dialog hook or an end
  // pending, the default name is used.
  hooks.resultDialog = [this](const ResultDialogData& d) -> std::string {
    m_shared.RankInNo = d.RankInNo;
    m_shared.DouchakuSu = d.DouchakuSu;
    m_shared.Douchaku = d.Douchaku;
    return m_hooks.resultDialog && !m_endAfterChain ? m_hooks.resultDialog(*this, d) : d.defaultName;
  };
  // Settings are saved with the window's current position noted in them.
  hooks.saveSettings = [this] {
    noteWindowInSettings();
    return saveSettingsUnlessKept();
  };
  hooks.returnToReady = [this] { ReadyJunbi(); };
  // A top-15 result opens FormT as not from a menu; otherwise FormD opens on the run just made.
  hooks.openResultWindow = [this](bool top15) {
    if (m_endAfterChain) return;
    if (top15) {
      m_shared.TopFromMenu = false;
      if (windowAvailable(Opens::FormT)) m_hooks.windows.at(Opens::FormT)(*this, MenuId::None, false);
    } else {
      m_shared.ShousaiMode = ShousaiJustRun;
      if (windowAvailable(Opens::FormD)) m_hooks.windows.at(Opens::FormD)(*this, MenuId::None, false);
    }
  };
  // The flag is set only while the chain runs.
  m_inRecordChain = true;
  const ChainResult out =
      runRecordChain(*m_tables, m_engine->state(), res, cfg, localNow(), m_shared.runCounters, hooks);
  m_inRecordChain = false;
  m_shared.RankInNo = out.rank.RankInNo;
  m_shared.DouchakuSu = out.rank.DouchakuSu;
  // Douchaku is cleared after the chain, while the rank and count stay.
  m_shared.Douchaku = false;
  m_LastName = out.LastName;
  tell(failuresMessage(kMsgRunNotSaved, out.messages));
  // The target menu is rebuilt only when the chain asks for it.
  if (out.rebuildTargetMenu) applyTargetMenus(out.targetMenuBest);
  // An end asked for during the chain closes at once, without the quit message.
  if (m_endAfterChain) {
    close();
    return;
  }
  // The chain can ask to quit; the user is told before the window closes.
  if (out.quit) {
    messageBox(this, QString::fromUtf8(kQuitAfterRunText));
    close();
  }
}

}  // namespace yomi
