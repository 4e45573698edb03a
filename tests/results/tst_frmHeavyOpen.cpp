// F5 and F6 of the detail window: the place among every finished run of the
// daily history, and the heavy-user window centred on the detail window.
// Set YOMI_SHOTS to a folder to save pictures of a 4-digit place.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "MainWindowHome.h"
#include "Shots.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "common/WholeFile.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "results/DayFiles.h"
#include "results/DetailRun.h"
#include "results/FormD.h"
#include "results/FormDOpen.h"
#include "results/frmHeavy.h"

using namespace yomi;
using yomi::test::DayRun;
using yomi::test::evenRun;
using yomi::test::writeDayFile;
namespace fs = std::filesystem;

namespace {
const std::vector<std::string> kWords{"あいうえ", "かきくけ", "さしすせ"};

}  // namespace

class TstFrmHeavyOpen : public QObject {
  Q_OBJECT

  MainWindowHome m_home;
  // Shared state that the detail windows read: detail() sets its ShousaiMode, and init sets its
  // screen settings.
  SharedState& m_shared = m_home.shared;

  fs::path folder() const { return m_home.folder(); }

  // The last run (56.000 s) has no place in the top 100; the best run has place 1.
  void writeDetail() {
    auto t = std::make_unique<DtldTable>();
    // The first four records come from makeRun over kWords, with the second argument rising 200,
    // 210, 220, 230.
    for (int k = 0; k < 4; ++k) (*t)[static_cast<size_t>(k)] = makeRun(kWords, 200.0f + 10 * k);
    (*t)[0].JunDate = 100;
    QCOMPARE(QString::fromStdString(writeWholeFile(folder() / "DtldKHJK.log", encodeDtldTable(*t))), QString());
  }
  // Every row gets a total of 40.0, 40.1, and so on; when full is false, row 99 is emptied to
  // EmptyTime, which leaves one free slot, and in that case F6 does not open.
  void writeTop(bool full) {
    TimeTable top{};
    for (size_t i = 0; i < TopRows; ++i) {
      top[i].Name = "name";
      top[i].Total = 40.0f + 0.1f * static_cast<float>(i);
      top[i].Tasseibi = "25.01.01";
    }
    if (!full) top[99] = TimeRec{"", EmptyTime, {}, 0, ""};
    QCOMPARE(QString::fromStdString(saveTimeTable(folder(), 0, top)), QString());
  }
  // December files 2412DDt.txt, each with one category-0 run of 50 + d s; count sets how many days
  // of history there are.
  void writeDays(int count) {
    for (int d = 1; d <= count; ++d)
      QCOMPARE(writeDayFile(folder(), "2412" + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')).toStdString() + "t.txt",
                   {evenRun(0, 50.0f + static_cast<float>(d))}), std::string());
  }
  // Sets the mode in the shared state first, then builds and shows a FormD over that state with
  // the program's actions.
  std::unique_ptr<FormD> detail(int mode) {
    m_shared.ShousaiMode = mode;
    auto w = std::make_unique<FormD>(m_shared, nullptr, formDActions());
    w->show();
    return w;
  }

 private slots:
  void initTestCase() { installProgramFonts(); }
  // The F6 test calls this again for each case, so every case starts from a fresh folder with the
  // same settings and detail log.
  void init() {
    m_home.renew();
    m_shared.settings.Settei[GamenSize] = 4;
    m_shared.settings.Settei[SpeedTani] = 1;
    writeDetail();
  }

  void f5ShowsThePlaceOfAnUnplacedRunOnce() {
    // Category-0 runs of 50, 56, 57 and 55 s plus a 10 s category-1 run: only 50 and 55 beat the
    // shown 56 s, which gives "3 位", and the faster run of the other category does not count.
    QCOMPARE((writeDayFile(folder(), "250101t.txt",
                 {evenRun(0, 50.0f), evenRun(0, 56.0f), evenRun(1, 10.0f), evenRun(0, 57.0f), evenRun(0, 55.0f)})), std::string());
    auto w = detail(ShousaiLast);
    QCOMPARE(w->text("lblTime"), QStringLiteral("56.000"));
    QCOMPARE(w->text("lblJun"), QStringLiteral("- 位"));
    const QPoint junAt = w->label("lblJun")->pos();
    QString during;  // what the window shows while the history is read
    // A zero-delay timer fires while F5 is still reading the history; it records the label text,
    // adds " red" when the label colour is bgr(0x0000FF), and adds " enabled" if either button is
    // enabled.
    QTimer::singleShot(0, [&] {
      QLabel* jun = w->label("lblJun");
      during = jun->text() + (jun->palette().color(QPalette::WindowText) == bgr(0x0000FF) ? " red" : "") +
               (w->Command1()->isEnabled() || w->Command2()->isEnabled() ? " enabled" : "");
    });
    QTest::keyClick(w.get(), Qt::Key_F5);
    QCOMPARE(during, QStringLiteral("Wait.. red"));
    QCOMPARE(w->text("lblJun"), QStringLiteral("3 位"));
    QCOMPARE(w->label("lblJun")->toolTip(), QStringLiteral("打切り 4 回"));
    QCOMPARE(w->label("lblJun")->palette().color(QPalette::WindowText), bgr(0x800000));
    QCOMPARE(w->label("lblJun")->pos(), junAt);
    QVERIFY(w->Command1()->isEnabled() && w->Command2()->isEnabled());
    // A second F5 does nothing, whatever the history holds now.
    QCOMPARE(writeDayFile(folder(), "250102t.txt", {evenRun(0, 20.0f)}), std::string());
    // The place is read only once: this 20 s run would now rank first, yet the label stays at 3.
    QTest::keyClick(w.get(), Qt::Key_F5);
    QCOMPARE(w->text("lblJun"), QStringLiteral("3 位"));
    // A run with a place in the top 100 keeps it.
    auto best = detail(ShousaiBest);
    QCOMPARE(best->text("lblJun"), QStringLiteral("1 位"));
    QTest::keyClick(best.get(), Qt::Key_F5);
    QCOMPARE(best->text("lblJun"), QStringLiteral("1 位"));
    // F5 adds no tool tip to a run that already has a place.
    QCOMPARE(best->label("lblJun")->toolTip(), QString());
  }

  // Runs the four-digit case at screen sizes 4 and 1, because label positions scale with the size.
  void f5PlaceOfFourDigitsMovesTheLabelsAside_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("size 4") << 4;
    QTest::newRow("size 1") << 1;
  }
  void f5PlaceOfFourDigitsMovesTheLabelsAside() {
    QFETCH(int, size);
    m_shared.settings.Settei[GamenSize] = size;
    // 1500 runs of 40 s, all faster than the shown 56 s, put it at 1501, a four-digit place.
    std::vector<DayRun> runs(1500, evenRun(0, 40.0f));
    QCOMPARE(writeDayFile(folder(), "250101t.txt", runs), std::string());
    auto w = detail(ShousaiLast);
    QTest::keyClick(w.get(), Qt::Key_F5);
    QCOMPARE(w->text("lblJun"), QStringLiteral("1501 位"));
    const double r = w->layout().SizeRatio;
    // Expected positions are twips scaled by the window's SizeRatio and then turned into pixels;
    // both lblJun and lblGrade leave their usual places.
    QCOMPARE(w->label("lblJun")->pos(), QPoint(px(scaleTwips(120, r)), px(scaleTwips(585, r))));
    QCOMPARE(w->label("lblGrade")->pos(), QPoint(px(scaleTwips(1470, r)), px(scaleTwips(300, r))));
    shot(w.get(), QStringLiteral("detail_place_size%1").arg(size));
  }

  void f5WithoutRunsOfTheCategoryShowsOverFlow() {
    // The only run is of category 2, so no category-0 run exists to rank against.
    QCOMPARE(writeDayFile(folder(), "250101t.txt", {evenRun(2, 40.0f)}), std::string());
    auto w = detail(ShousaiLast);
    QTest::keyClick(w.get(), Qt::Key_F5);
    QCOMPARE(w->text("lblJun"), QStringLiteral("OverFlow"));
    QCOMPARE(w->label("lblJun")->toolTip(), QStringLiteral("順位取得不可"));
  }

  void f6OpensTheHeavyUserWindowOnlyForALongHistoryAndAFullTop100() {
    struct Case {
      int days;
      bool full;
      bool opens;
    };
    // 29 days with a full table, 30 days with one free slot, and 30 days full: only the last case
    // opens the window.
    for (const Case c : {Case{29, true, false}, Case{30, false, false}, Case{30, true, true}}) {
      // writeTop and writeDays add to the folder, so init resets it before each case.
      init();
      writeTop(c.full);
      writeDays(c.days);
      auto w = detail(ShousaiLast);
      QString title;
      QRect heavy;
      // Fires inside F6's modal loop; when no frmHeavy is modal, the title stays empty, and that
      // is how a case that does not open is recognised.
      QTimer::singleShot(0, [&] {
        auto* h = qobject_cast<frmHeavy*>(QApplication::activeModalWidget());
        if (!h) return;
        title = h->windowTitle();
        heavy = h->frameGeometry();
        QTest::mouseClick(h->loadButton(), Qt::LeftButton);
        QVERIFY(h->loaded());
        QTest::keyClick(h, Qt::Key_Escape);
      });
      QTest::keyClick(w.get(), Qt::Key_F6);
      QCOMPARE(!title.isEmpty(), c.opens);
      if (!c.opens) continue;
      QCOMPARE(title, w->windowTitle() + QStringLiteral(" 補足データ"));
      const QRect d = w->frameGeometry();
      QVERIFY(std::abs(heavy.center().x() - d.center().x()) <= 1);
      QVERIFY(std::abs(heavy.center().y() - d.center().y()) <= 1);
      // The load has left today's category-0 cache, named by heavyCacheName.
      QVERIFY(fs::exists(folder() / kHistoryFolder / (heavyCacheName(localNow().date, 0))));
    }
  }
};

QTEST_MAIN(TstFrmHeavyOpen)
#include "tst_frmHeavyOpen.moc"
