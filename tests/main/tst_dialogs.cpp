// The result dialog, the compact result line, the warning box and the key guide.
// Set YOMI_SHOTS to a folder to save a picture of each window there.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "Shots.h"
#include "TestMainWindow.h"
#include "main/KeyGuid.h"
#include "main/frmDialog.h"
#include "main/frmDialog2.h"
#include "main/frmKeikoku.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"

using namespace yomi;

namespace {
// Every dialog below is laid out against the main-window geometry that testMainWindow() gives, so
// their positions and sizes have one common reference.
MainWindowGeometry mainWindow() { return testMainWindow(); }
}  // namespace

class TestDialogs : public QObject {
  Q_OBJECT
 private slots:
  // The fonts go in once, before any dialog is built, so every layout, size check and shot below
  // measures text with the program's faces.
  void initTestCase() { installProgramFonts(); }

  // Six kana at two bytes each in code page 932 make 12 bytes, the length that is still taken; the
  // next test adds one byte and is refused.
  void nameOfTwelveBytesIsAccepted() {
    frmDialog d(nullptr, frmDialogLayout(4, 3, false, 0, mainWindow()), 4, QStringLiteral("20:15:07"));
    d.show();
    d.nameBox()->setText(QStringLiteral("あいうえおか"));  // 12 bytes in code page 932
    QTest::keyClick(d.nameBox(), Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.RankInName(), QStringLiteral("あいうえおか"));
  }

  // Six kana plus one ASCII letter make 13 bytes: neither Enter nor OK closes the dialog, the hint
  // appears, and the name stays at the default given to the constructor.
  void nameOfThirteenBytesIsRefused() {
    frmDialog d(nullptr, frmDialogLayout(4, 3, false, 0, mainWindow()), 4, QStringLiteral("default"));
    d.show();
    d.nameBox()->setText(QStringLiteral("あいうえおかa"));
    QTest::keyClick(d.nameBox(), Qt::Key_Return);
    QVERIFY(d.isVisible());  // Enter does not close
    QVERIFY(d.hintShown());
    // The hint is marked by the colour of Label4's text, which must be bgr(0xC0).
    QCOMPARE(d.label("Label4")->palette().color(QPalette::WindowText), bgr(0xC0));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(d.isVisible());
    QCOMPARE(d.RankInName(), QStringLiteral("default"));
    // A quote cannot be kept in the settings file either.
    d.nameBox()->setText(QStringLiteral("a\"b"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(d.isVisible());
    // Cut back to a valid name, OK takes it.
    d.nameBox()->setText(QString());
    // The spy is created only after the refused clicks, so a count of one shows that just this
    // click on a valid, empty name emitted okClicked.
    QSignalSpy ok(&d, &frmDialog::okClicked);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(d.RankInName(), QString());
  }

  // Unlike Enter in the name box, Space on the OK button must leave the dialog open.
  void spaceNeverPressesOk() {
    frmDialog d(nullptr, frmDialogLayout(4, 50, false, 0, mainWindow()), 4, QString());
    d.show();
    QTest::keyClick(d.okButton(), Qt::Key_Space);
    QVERIFY(d.isVisible());
  }

  // In these rows, slot 4 shows 5 and slot 40 shows 41; slot 7 with three tied expects 5; slot 100
  // shows the not-placed text. Only the first three rows leave the name box enabled.
  void resultTexts_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("tie");
    QTest::addColumn<int>("douchakuSu");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<bool>("nameEnabled");
    QTest::newRow("placed") << 4 << 4 << false << 0 << "5" << "位にランクイン！" << true;
    QTest::newRow("tie") << 1 << 7 << true << 3 << "5" << "位タイ！！" << true;
    QTest::newRow("new record") << 1 << 0 << false << 0 << "" << "新記録樹立！" << true;
    QTest::newRow("not placed") << 4 << 100 << false << 0 << "100" << "位以内に入らず" << false;
    QTest::newRow("below 15") << 4 << 40 << false << 0 << "41" << "位でした。" << false;
  }
  void resultTexts() {
    QFETCH(int, size);
    QFETCH(int, slot);
    QFETCH(bool, tie);
    QFETCH(int, douchakuSu);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(bool, nameEnabled);
    frmDialog d(nullptr, frmDialogLayout(size, slot, tie, douchakuSu, mainWindow(), "12.345 秒", "3.210 秒"), size,
                QStringLiteral("20:15:07"));
    d.show();
    // A new record (slot 0) is not checked against Label1's text; only its Label2 caption is
    // compared.
    if (slot != 0) {
      QCOMPARE(d.label("Label1")->text(), label1);
    }
    QCOMPARE(d.label("Label2")->text(), label2);
    QCOMPARE(d.nameBox()->isEnabled(), nameEnabled);
    // A new record waits 600 ms so its sparkle has drawn before the shot; the other rows wait 10
    // ms.
    QTest::qWait(slot == 0 ? 600 : 10);  // let the sparkle draw a little
    // The shot's name holds the size and the row's tag, so each row leaves its own picture.
    shot(&d, QStringLiteral("frmDialog_size%1_%2").arg(size).arg(QString::fromLatin1(QTest::currentDataTag())));
  }

  // Slot 6 is expected to read "    7 位" and the miss text "3" to read "Ms: 3". The labels must
  // not overlap, and the OK button must lie inside the dialog. Space leaves it open; a click
  // closes it.
  void compactLine() {
    frmDialog2 d(nullptr, 4, mainWindow(), frmDialog2Texts(0, 6, false, 0, "SB", "3"),
                 QStringLiteral("Time: 50.000s"));
    d.show();
    QCOMPARE(d.lbl(0)->text(), QStringLiteral("    7 位"));
    QCOMPARE(d.lbl(3)->text(), QStringLiteral("Ms: 3"));
    QCOMPARE(d.windowTitle(), QStringLiteral("基本常用語　成績"));
    QVERIFY(d.lbl(1)->geometry().left() > d.lbl(0)->geometry().right());
    QVERIFY(d.okButton()->geometry().right() < d.width());
    shot(&d, QStringLiteral("frmDialog2_size4"));
    QTest::keyClick(d.okButton(), Qt::Key_Space);
    QVERIFY(d.isVisible());
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(!d.isVisible());
  }

  void warningTexts_data() {
    QTest::addColumn<QString>("text");
    // Three miss limits and two fixed texts each go through the box at sizes 1 and 4.
    QTest::newRow("limit 0") << QString::fromStdString(missLimitWarning(0));
    QTest::newRow("limit 5") << QString::fromStdString(missLimitWarning(5));
    QTest::newRow("limit 99") << QString::fromStdString(missLimitWarning(99));
    QTest::newRow("400 s") << QString::fromUtf8(kWarnTooSlowRun);
    QTest::newRow("lap") << QString::fromUtf8(kWarnTooSlowLap);
  }
  void warningTexts() {
    QFETCH(QString, text);
    for (int size : {1, 4}) {
      frmKeikoku box(nullptr, size, false, mainWindow(), text);
      box.show();
      QCOMPARE(box.text(), text);
      // The text fits: the label sized itself to it and lies inside the box.
      QVERIFY(box.label()->geometry().right() < box.width());
      // Only the "limit 5" row saves a picture, so each size leaves one shot rather than five.
      if (QByteArray(QTest::currentDataTag()) == "limit 5")
        shot(&box, QStringLiteral("frmKeikoku_size%1").arg(size));
    }
    // In compact mode the label's font is 12 pt whatever the text.
    frmKeikoku compact(nullptr, 1, true, mainWindow(), text);
    compact.show();
    QCOMPARE(compact.label()->font().pointSizeF(), 12.0);
  }

  void guideKeepsFocusOnMainWindow() {
    QWidget mainWin;
    mainWin.setFocusPolicy(Qt::StrongFocus);
    mainWin.show();
    mainWin.activateWindow();
    mainWin.setFocus();
    KeyGuid guide(&mainWin, 4, mainWindow());
    guide.show();
    // Clicking key 17 must not pull focus: all 52 keys stay NoFocus, and the window neither takes
    // focus nor holds a focus widget.
    QTest::mouseClick(guide.key(17), Qt::LeftButton);
    for (int i = 0; i < 52; ++i) QCOMPARE(guide.key(i)->focusPolicy(), Qt::NoFocus);
    QVERIFY(guide.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(guide.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!guide.hasFocus());
    QVERIFY(guide.focusWidget() == nullptr);
  }

  void guideColoursAndClosing() {
    QWidget mainWin;
    QString caption = QString::fromUtf8(kGuideMenuClose);
    KeyGuid guide(&mainWin, 1, mainWindow());
    // The lambda plays the menu whose caption switches back to the show text when the guide emits
    // closed.
    QObject::connect(&guide, &KeyGuid::closed, [&] { caption = QString::fromUtf8(kGuideMenuShow); });
    guide.show();
    QCOMPARE(guide.keyColour(0), 0xBAF0F3);
    guide.setKeyColour(17, 0xFF);
    guide.setKeyColour(49, 0xFF);
    QCOMPARE(guide.keyColour(17), 0xFF);
    shot(&guide, QStringLiteral("KeyGuid_size1"));
    // Restoring gives key 17 its own start colour, which differs from key 0's, and key 49 goes
    // back to -1.
    guide.restoreColours();
    QCOMPARE(guide.keyColour(17), 0xD3BA89);
    QCOMPARE(guide.keyColour(49), -1);
    guide.close();
    QCOMPARE(caption, QStringLiteral("キーのガイドを表示(&G)"));
  }

  void guideSizes() {
    QWidget mainWin;
    KeyGuid g4(&mainWin, 4, mainWindow());
    g4.show();
    shot(&g4, QStringLiteral("KeyGuid_size4"));
    // The size-5 guide is never shown; its width and key font are checked straight after
    // construction.
    KeyGuid g5(&mainWin, 5, mainWindow());
    QCOMPARE(g5.width(), 4635 / 15);
    QCOMPARE(g5.key(23)->font().pointSizeF(), 9.75);
  }
};

// QTEST_MAIN builds the QApplication that every widget here needs before the slots run.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
