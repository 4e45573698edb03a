// Damaged top tables and run details at start-up: every float field of every
// row holds NaN, an infinity, a huge, tiny or negative number; the main window
// starts on them, goes through the four categories, opens every window that
// reads those files through the standard hooks (and their keys), plays a run
// on them, and takes a seeded stream of mutated files the same way. Nothing
// may crash; under `make ui-sanitize` a conversion of a stored number that has
// no integer value fails the test.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <set>

#include "MainWindowHome.h"
#include "RecordDamage.h"
#include "common/DtldRec.h"
#include "common/Kategori.h"
#include "common/TimeFile.h"
#include "main/ExpectedKey.h"
#include "main/MainMenu.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "DesktopOpens.h"
#include "platform/TestSeams.h"
#include "main/Startup.h"
#include "ranking/RankingFixture.h"
#include "results/DayFiles.h"
#include "results/FormD.h"
#include "results/FormT.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// What a damaged file can hold where a time, a speed, a place or a kind belongs.
const std::vector<float> kDamaged{std::numeric_limits<float>::quiet_NaN(),
                                  kInf,
                                  -kInf,
                                  1e30f,
                                  -1e30f,
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(),
                                  -2.5f};
// Counts and places that overflow whatever they are added to or multiplied by.
const std::vector<int32_t> kDamagedInts{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1};

// value(row or record, field): the float a field gets. The counts take
// kDamagedInts in turn; the texts are those of a used table.
using FieldValue = std::function<float(size_t, size_t)>;

TimeTable damagedTable(const FieldValue& value, int32_t miss) {
  TimeTable t{};
  for (size_t r = 0; r < TimeRows; ++r) {
    t[r].Name = "名前";
    t[r].Total = value(r, 0);
    for (size_t f = 0; f < 8; ++f) t[r].Lap[f] = value(r, f + 1);
    t[r].Miss = miss;
    t[r].Tasseibi = "26.12.01";
  }
  t[RowFirstMarker].Tasseibi = "200";
  return t;
}

std::unique_ptr<DtldTable> damagedDetail(const FieldValue& value, int32_t count) {
  auto t = test::validDtld();
  for (size_t r = 0; r < DtldRecords; ++r) {
    DtldRec& d = (*t)[r];
    for (size_t i = 0; i < DtldPositions; ++i) {
      d.KeyTime[i] = value(r, i);
      d.MissTime[i] = value(r, i + 1);
    }
    d.TotalTime = value(r, 0);
    for (size_t k = 0; k < 8; ++k) d.LapTime[k] = value(r, k + 2);
    d.MissCount = count;
    d.JunDate = count;
  }
  return t;
}

}  // namespace

class TstFrmMainDamaged : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;
  QSet<QWidget*> m_handling;  // modal windows being worked and closed
  int m_windowsOpened = 0;    // the program's windows, and files it handed the desktop
  int m_lastOpened = 0;       // of those, by the last item triggered
  std::set<MenuId> m_opened;  // the readers whose window opened

  fs::path folder() const { return m_home.folder(); }

  void writeRecords(int k, const TimeTable& top, const DtldTable& detail) {
    QCOMPARE(test::putFile(folder() / kategoriFileName("Time", k), encodeTimeTable(top)), std::string());
    QCOMPARE(test::putFile(folder() / kategoriFileName("Dtld", k), encodeDtldTable(detail)), std::string());
  }

  std::unique_ptr<frmMain> start() {
    auto w = m_home.start(standardMainHooks());
    return w;
  }

  // The keys of the windows that show the damaged numbers in more than one
  // way: the lists and units of the top 15, the panel modes, prediction lines,
  // history place, heavy-user window and replay of the detail.
  static void work(QWidget* m) {
    if (qobject_cast<FormT*>(m)) {
      for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F2, Qt::Key_F2, Qt::Key_F3, Qt::Key_F2, Qt::Key_F1})
        QTest::keyClick(m, k);
    } else if (auto* d = qobject_cast<FormD*>(m)) {
      for (Qt::Key k : {Qt::Key_F1, Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7,
                        Qt::Key_F7, Qt::Key_F7, Qt::Key_F1, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(m, k);
      QTest::keyClick(m, Qt::Key_R);
      for (int i = 0; i < 5 && d->replaying(); ++i) d->replayTick();
      if (d->replaying()) QTest::keyClick(m, Qt::Key_R);
    }
  }

  // Works and closes the modal window on top. A window it opens in turn (the
  // detail's F6) is served by the timer this call keeps running meanwhile.
  void serveModal() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || m_handling.contains(m)) return;
    m_handling.insert(m);
    ++m_windowsOpened;
    QTimer nested;
    connect(&nested, &QTimer::timeout, this, &TstFrmMainDamaged::serveModal);
    nested.start(0);
    work(m);
    m->close();
    m_handling.remove(m);
  }

  // Triggers an item, which must be in the menus, if the records leave it
  // enabled; the windows it opens are worked and closed, and any other
  // top-level window is closed after it. m_lastOpened: how many opened.
  void trigger(frmMain& w, QAction* a) {
    m_lastOpened = 0;
    QVERIFY2(a && a->isVisible(), qPrintable((a ? a->text() : QStringLiteral("an item")) + " is not in the menus"));
    if (!a->isEnabled()) return;
    const int before = m_windowsOpened;
    const qsizetype handed = desktopOpens().size();
    QTimer server;
    connect(&server, &QTimer::timeout, this, &TstFrmMainDamaged::serveModal);
    server.start(0);
    a->trigger();
    server.stop();
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != &w && t->isVisible() && !qobject_cast<QMenu*>(t)) {
        t->close();
        ++m_windowsOpened;
      }
    m_windowsOpened += static_cast<int>(desktopOpens().size() - handed);
    m_lastOpened = m_windowsOpened - before;
  }

  // Triggers a reader's item; notes the reader when its window opened.
  void open(frmMain& w, MenuId id) {
    QVERIFY2(w.action(id), qPrintable(QString::fromUtf8(menuEntry(id).caption) + " is not in the menus"));
    trigger(w, w.action(id));
    if (m_lastOpened > 0) m_opened.insert(id);
  }

  QAction* categoryItem(frmMain& w, int k) {
    static constexpr MenuId items[4] = {MenuId::mnuKisoJouyou, MenuId::mnuKakuchouA, MenuId::mnuKakuchouH,
                                        MenuId::mnuKakuchouO};
    return w.action(items[k]);
  }

  // Every item whose window or report reads the top tables or the details.
  static const std::set<MenuId>& readers() {
    static const std::set<MenuId> ids{MenuId::mnuTopL,   MenuId::mnuTop99,   MenuId::mnuRom,    MenuId::mnuKako10,
                                      MenuId::mnuBest,   MenuId::mnuFewMiss, MenuId::mnuNoMiss, MenuId::mnuSougou,
                                      MenuId::mnuZenkoku, MenuId::mnuMail,   MenuId::mnuRenshuu};
    return ids;
  }

  // Every reader of `expected` opened its window in this test.
  void verifyOpened(const std::set<MenuId>& expected) const {
    QStringList never;
    for (MenuId id : expected)
      if (!m_opened.count(id)) never << QString::fromUtf8(menuEntry(id).caption);
    QVERIFY2(never.isEmpty(), qPrintable("never opened: " + never.join(QStringLiteral(", "))));
  }

  void openReaders(frmMain& w) {
    for (MenuId id : readers()) open(w, id);
    // A target taken from the best time (it saves the tables and reloads them).
    if (QMenu* targets = w.menu(MenuId::mnuMokuhyou)) {
      const QString item = QString::fromUtf8(kTargetBest[1 + w.shared().KategoriNo]);
      for (QAction* a : targets->actions())
        if (a->text() == item) trigger(w, a);
    }
  }

  // A whole run at once in the current category: keys as fast as they come.
  void playRun(frmMain& w) {
    w.action(MenuId::mnu0)->trigger();
    QTimer server;
    connect(&server, &QTimer::timeout, this, &TstFrmMainDamaged::serveModal);
    server.start(0);
    QTest::mouseClick(w.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w.engine().phase(), RunPhase::Running, 3000);
    for (int guard = 0; w.engine().phase() == RunPhase::Running && guard < 400; ++guard) {
      const TypedKey k = expectedKey(w);
      QTest::keyClick(w.clientArea(), k.key, k.mods);
      if (guard % 70 == 0) QTest::qWait(1);  // the clock and lamp timers
    }
    QCOMPARE(w.engine().phase(), RunPhase::Ready);
  }

  // Starts on the records as they are, goes through the four categories with
  // every reader, and ends the program.
  void startAndOpenEverything(bool withRun) {
    auto w = start();
    for (int k = 0; k < 4; ++k) {
      trigger(*w, categoryItem(*w, k));
      QCOMPARE(w->shared().KategoriNo, k);
      openReaders(*w);
    }
    if (withRun) playRun(*w);
    w->close();
    QVERIFY(w->exitDone());
  }

 private slots:
  void init() {
    m_home.renew();
    recordDesktopOpens(true);
    m_windowsOpened = 0;
    m_opened.clear();
    // A long history and a ranking file, so that the heavy-user window and
    // the ranking viewer open as well.
    for (int d = 1; d <= 31; ++d)
      QCOMPARE(test::writeDayFile(folder(), "2412" + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')).toStdString() + "t.txt",
                         {test::evenRun(d % 4, 50.0f + static_cast<float>(d))}), std::string());
    QCOMPARE(test::putFile(folder() / kRankingFile, rankfix::csv("2026/12/01", rankfix::fourPeople(), rankfix::fourOrder())), std::string());
  }

  // Every float field of every row and record holds the same damaged value.
  void everyFieldHoldsOneDamagedValue() {
    for (size_t v = 0; v < kDamaged.size(); ++v) {
      const FieldValue value = [&](size_t, size_t) { return kDamaged[v]; };
      const int32_t count = kDamagedInts[v % kDamagedInts.size()];
      for (int k = 0; k < 4; ++k) writeRecords(k, damagedTable(value, count), *damagedDetail(value, count));
      startAndOpenEverything(v % 2 == 0);
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("value %1").arg(double(kDamaged[v]))));
    }
    verifyOpened(readers());
  }

  // Damaged values mixed with sound ones, so that the readers get past their
  // "no run" checks: a sound best time beside damaged laps, a valid target kind
  // beside a damaged best time, and so on.
  void damagedValuesAmongSoundOnes() {
    std::vector<float> mixed = kDamaged;
    for (float sound : {1.0f, 3.0f, 45.25f, 99.999f, 999.9f}) mixed.push_back(sound);
    for (size_t shift = 0; shift < mixed.size(); shift += 2) {
      const FieldValue value = [&](size_t row, size_t field) { return mixed[(row * 3 + field + shift) % mixed.size()]; };
      for (int k = 0; k < 4; ++k) {
        TimeTable t = damagedTable(value, kDamagedInts[(shift + static_cast<size_t>(k)) % kDamagedInts.size()]);
        t[RowTarget].Lap[1] = static_cast<float>(1 + (shift + static_cast<size_t>(k)) % 4);  // a best-relative target
        t[RowBestNorm].Miss = 1 + static_cast<int32_t>(shift);
        writeRecords(k, t, *damagedDetail(value, static_cast<int32_t>(shift * 37)));
      }
      startAndOpenEverything(shift % 4 == 0);
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("shift %1").arg(shift)));
    }
    verifyOpened(readers());
  }

  // Seeded mutations of sound files (truncations, flipped bytes, huge string
  // counts, cut-out bytes) read by the main window's return to READY and by
  // the top 15 and the detail, one category after another.
  void mutatedFilesThroughTheWindows() {
    const std::string top = test::validTimeFile();
    const std::string detail = encodeDtldTable(*test::validDtld());
    for (int k = 0; k < 4; ++k) {
      QCOMPARE(test::putFile(folder() / kategoriFileName("Time", k), top), std::string());
      QCOMPARE(test::putFile(folder() / kategoriFileName("Dtld", k), detail), std::string());
    }
    auto w = start();
    std::mt19937 rng(20261214);
    static constexpr MenuId details[4] = {MenuId::mnuKako10, MenuId::mnuBest, MenuId::mnuFewMiss, MenuId::mnuNoMiss};
    for (int i = 0; i < 240; ++i) {
      const int k = i % 4;
      QCOMPARE(test::putFile(folder() / kategoriFileName("Time", k), test::damage(top, rng)), std::string());
      QCOMPARE(test::putFile(folder() / kategoriFileName("Dtld", k), test::damage(detail, rng)), std::string());
      trigger(*w, categoryItem(*w, k));
      QCOMPARE(w->shared().KategoriNo, k);
      open(*w, MenuId::mnuTopL);
      open(*w, details[(i / 4) % 4]);
      if (i % 16 == k) {
        open(*w, MenuId::mnuSougou);
        open(*w, MenuId::mnuMail);
      }
    }
    w->close();
    QVERIFY(w->exitDone());
    verifyOpened({MenuId::mnuTopL, MenuId::mnuKako10, MenuId::mnuBest, MenuId::mnuFewMiss, MenuId::mnuNoMiss,
                  MenuId::mnuSougou, MenuId::mnuMail});
  }
};

QTEST_MAIN(TstFrmMainDamaged)
#include "tst_frmMain_damaged.moc"
