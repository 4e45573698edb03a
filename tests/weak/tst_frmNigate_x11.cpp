// The weak-word drill under a real X server with real key events: xdotool
// presses the JIS keyboard keys by keycode, so the events carry scan codes.
// Without an X server (any platform but xcb) the whole run is skipped; run it
// under Xvfb with QT_QPA_PLATFORM=xcb
// (YOMI_SHOT_DIR: see XdoKeys.h).
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "common/Kategori.h"
#include "common/Poor.h"
#include "common/TimeFile.h"
#include "common/WholeFile.h"
#include "platform/Keys.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "MainWindowHome.h"
#include "XdoKeys.h"
#include "weak/frmNigate.h"

using namespace yomi;

namespace {

QString expectedKeyName(const NigateDrill& d) {
  const int e = d.KeyTbl[static_cast<size_t>(d.KeyPos)];
  if (e == 0) return xdoKeyName(32);
  return xdoExpectedKey(e);
}

}  // namespace

class TstFrmNigateX11 : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;

  void shot(const QString& name) { xShot(name); }

  // Best run `best` seconds; words 3, 0 and 5 weak.
  void writeRecords(float best) {
    TimeTable t{};
    t[0].Total = best;
    QVERIFY(writeWholeFile(m_shared.programFolder / kategoriFileName("Time", 0), encodeTimeTable(t)).empty());
    PoorTable p(PoorRecords);
    p[0].Sec = {4.4f, 4.5f};
    p[3].Sec = {4.6f};
    p[5].Sec = {4.41f};
    QVERIFY(writeWholeFile(m_shared.programFolder / kategoriFileName("Poor", 0), encodePoorTable(p)).empty());
  }

  std::unique_ptr<frmNigate> open(int size) {
    m_shared.settings.Settei[GamenSize] = size;
    auto w = std::make_unique<frmNigate>(nullptr, m_shared);
    w->show();
    w->move(0, 0);
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    const QPoint centre = w->mapToGlobal(w->rect().center());
    xdo({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
    w->activateWindow();
    QTest::qWait(200);
    return w;
  }

  void typeKeys(frmNigate& w, int upTo) {
    while (w.drill().running && w.drill().KeyPos < upTo) {
      const int before = w.drill().KeyPos;
      xdo({QStringLiteral("key"), expectedKeyName(w.drill())});
      QTRY_VERIFY_WITH_TIMEOUT(w.drill().KeyPos != before || !w.drill().running, 3000);
    }
  }

  void startWord(frmNigate& w, int row) {
    w.List2()->setCurrentRow(row);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Command1()));
    xdo({QStringLiteral("key"), xdoKeyName(32)});  // Space on the focused Start
    QTRY_VERIFY_WITH_TIMEOUT(w.drill().running, 3000);
  }

 private slots:
  void initTestCase() {
    YOMI_NEEDS_X_SERVER();
    m_home.renew();
    installProgramFonts();
    m_shared.settings.sngNigateSec = 0.15f;
    m_shared.settings.SetteiStr[MojiFont] = "ＭＳ Ｐゴシック";
    m_shared.settings.SetteiStr[YomiFont] = "ＭＳ ゴシック";
  }

  void aDrillTypedOnTheJisLayoutMastersTheWord() {
    for (int size : {4, 1}) {
      writeRecords(1120);  // 4 s per keystroke: time enough for xdotool
      auto w = open(size);
      QVERIFY(w);
      startWord(*w, 0);
      typeKeys(*w, 3);
      xdo({QStringLiteral("key"), xdoKeyName(84)});  // か: a miss on every cell of あいまい
      QTRY_VERIFY(w->drill().missShown);
      typeKeys(*w, 1000);
      QTRY_COMPARE(w->label("Label16")->text(), QStringLiteral("克服！リストから削除しました。"));
      QCOMPARE(w->List2()->count(), 2);
      QCOMPARE(loadPoorTable(m_shared.programFolder, 0)[3], PoorRec{});
      shot(QStringLiteral("nigate_mastered_size%1.png").arg(size));
    }
  }

  void sinkingMissAndTimeOver() {
    for (int size : {1, 4}) {
      writeRecords(28);  // 0.1 s per keystroke: 5 s for あいまい
      auto w = open(size);
      QVERIFY(w);
      startWord(*w, 0);
      typeKeys(*w, 7);
      xdo({QStringLiteral("key"), QStringLiteral("space")});  // a miss on a kana cell
      QTRY_VERIFY(w->drill().missShown);
      QTest::qWait(1500);
      QVERIFY(w->Picture1()->y() > px(restTop(w->SizeRatio())));
      shot(QStringLiteral("nigate_sinking_size%1.png").arg(size));
      QTRY_VERIFY_WITH_TIMEOUT(!w->drill().running, 10000);
      QCOMPARE(w->label("Label16")->text(), QStringLiteral("話になりません"));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Command3()));
      shot(QStringLiteral("nigate_timeover_size%1.png").arg(size));
    }
  }
};

QTEST_MAIN(TstFrmNigateX11)
#include "tst_frmNigate_x11.moc"
