// The list whose rows' texts are made on demand: what a QListWidget of the
// same texts gives its window (count, texts, the current row and its signal,
// keys), and a refill that leaves nothing of the old rows.
#include <QSignalSpy>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/TextListView.h"

using namespace yomi;

namespace {
// The rows of `v`, read when they are shown.
void show(TextListView& list, const std::vector<std::string>& v) {
  list.setRows(static_cast<int>(v.size()), [&v](int row) { return v[static_cast<size_t>(row)]; });
}
}  // namespace

class TstTextListView : public QObject {
  Q_OBJECT

 private slots:
  void showsTheStringsAndTracksTheCurrentRow() {
    const std::vector<std::string> items{"   1  900000 XA 名前", "   2  890000 XB Ben", "*** 現在の位置 ***"};
    TextListView list;
    QSignalSpy rows(&list, &TextListView::currentRowChanged);
    show(list, items);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.itemText(0), QStringLiteral("   1  900000 XA 名前"));
    QCOMPARE(list.itemText(3), QString());  // past the end
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(rows.count(), 0);

    list.setCurrentRow(2);
    QCOMPARE(list.currentRow(), 2);
    QCOMPARE(rows.takeLast().at(0).toInt(), 2);
    QVERIFY(list.selectionModel()->isRowSelected(2, {}));

    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(list.currentRow(), 1);
    QCOMPARE(rows.takeLast().at(0).toInt(), 1);

    list.setCurrentRow(-1);
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(rows.takeLast().at(0).toInt(), -1);
  }

  void refillClearsTheCurrentRowFirst() {
    const std::vector<std::string> a{"a0", "a1", "a2"}, b{"b0"};
    TextListView list;
    show(list, a);
    list.setCurrentRow(2);
    QSignalSpy rows(&list, &TextListView::currentRowChanged);
    show(list, b);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), -1);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(list.itemText(0), QStringLiteral("b0"));
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.itemText(0), QString());
  }
};

QTEST_MAIN(TstTextListView)
#include "tst_TextListView.moc"
