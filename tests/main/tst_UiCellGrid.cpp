// The painted control array: per-cell tool tips, hit testing, underlines,
// texts laid out ahead and batched repaints.
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include "main/UiCellGrid.h"

using namespace yomi;

class TestUiCellGrid : public QObject {
  Q_OBJECT
 private slots:
  void toolTipFollowsTheCellUnderThePointer() {
    QWidget host;
    host.resize(200, 100);
    auto* grid = new UiCellGrid(3, &host);
    grid->setGeometry(0, 0, 200, 100);
    for (int i = 0; i < 3; ++i) grid->setRect(i, QRect(i * 50, 10, 40, 20));
    // Without a tool tip the grid lets the mouse through.
    QVERIFY(grid->testAttribute(Qt::WA_TransparentForMouseEvents));
    grid->setToolTip(1, QStringLiteral("09.870"));
    QVERIFY(!grid->testAttribute(Qt::WA_TransparentForMouseEvents));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    struct Case {
      QPoint at;
      int cell;
      QString tip;
    };
    const Case cases[] = {
        {{60, 15}, 1, QStringLiteral("09.870")},
        {{10, 15}, 0, QString()},  // a cell without a tip shows none
        {{45, 15}, -1, QString()}, // between cells
        {{60, 50}, -1, QString()}, // below the row
    };
    for (const Case& c : cases) {
      QCOMPARE(grid->cellAt(c.at), c.cell);
      QHelpEvent help(QEvent::ToolTip, c.at, grid->mapToGlobal(c.at));
      QApplication::sendEvent(grid, &help);
      if (c.tip.isEmpty()) {
        QTRY_VERIFY(!QToolTip::isVisible());
      } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), c.tip);
      }
    }
    // A hidden cell is not hit.
    grid->setCellVisible(1, false);
    QCOMPARE(grid->cellAt(QPoint(60, 15)), -1);
  }

  void textsLaidOutAheadPaintAsOnTheSpot() {
    // One text in three fonts (plain, bold, smaller): laid out ahead or when
    // first painted, the cells look the same, and no font takes another's layout.
    const QString ka = QStringLiteral("か");
    auto paint = [&](bool ahead) {
      UiCellGrid grid(3, nullptr);
      grid.resize(150, 40);
      grid.setPointSize(16);
      for (int i = 0; i < 3; ++i) grid.setRect(i, QRect(i * 50, 0, 40, 40));
      if (ahead) grid.prepareAhead({{ka}, {ka, 0, true}, {ka, 10, false, Qt::AlignLeft | Qt::AlignVCenter}}, 0);
      for (int i = 0; i < 3; ++i) grid.setText(i, ka);
      grid.setBold(1, true);
      grid.setCellPointSize(2, 10);
      grid.setAlign(2, Qt::AlignLeft | Qt::AlignVCenter);
      return grid.grab().toImage();
    };
    const QImage ahead = paint(true);
    QCOMPARE(ahead, paint(false));
    auto cellImage = [&](int i) { return ahead.copy(QRect(i * 50, 0, 40, 40)); };
    QVERIFY(cellImage(0) != cellImage(1));
    QVERIFY(cellImage(0) != cellImage(2));
  }

  void aBatchRepaintsEverythingItTouchedOnceAtItsEnd() {
    struct PaintLog : QObject {
      std::vector<QRegion> paints;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) paints.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
      }
    } log;
    UiCellGrid grid(5, nullptr);
    grid.resize(250, 40);
    for (int i = 0; i < 5; ++i) grid.setRect(i, QRect(i * 50, 0, 40, 40));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    grid.installEventFilter(&log);
    {
      UiCellGrid::UpdateBatch batch(grid);
      grid.setText(1, QStringLiteral("か"));
      {
        UiCellGrid::UpdateBatch inner(grid);  // ends inside the outer one: nothing yet
        grid.setFore(3, Qt::red);
      }
      QCoreApplication::processEvents();
      QVERIFY(log.paints.empty());
    }
    QTRY_COMPARE(log.paints.size(), size_t{1});
    QVERIFY(log.paints[0].contains(QRect(50, 0, 40, 40)));
    QVERIFY(log.paints[0].contains(QRect(150, 0, 40, 40)));
    // Outside a batch a change repaints its own cell.
    grid.setText(4, QStringLiteral("き"));
    QTRY_COMPARE(log.paints.size(), size_t{2});
    QVERIFY(log.paints[1].contains(QRect(200, 0, 40, 40)));
    QVERIFY(!log.paints[1].contains(QRect(50, 0, 40, 40)));
  }

  void underlineAndFamilyArePerCell() {
    UiCellGrid grid(2, nullptr);
    grid.setUnderline(0, true);
    grid.setCellFamily(1, QStringLiteral("ＭＳ ゴシック"));
    QVERIFY(grid.cell(0).underline);
    QVERIFY(!grid.cell(1).underline);
    QCOMPARE(grid.cell(1).family, QStringLiteral("ＭＳ ゴシック"));
    QVERIFY(grid.cell(0).family.isEmpty());
  }
};

QTEST_MAIN(TestUiCellGrid)
#include "tst_UiCellGrid.moc"
