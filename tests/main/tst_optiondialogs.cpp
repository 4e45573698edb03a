// The option dialogs. Set YOMI_SHOTS to a folder to save pictures.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "Shots.h"
#include "common/Settings.h"
#include "main/frmIndicator.h"
#include "main/frmKeikaTime.h"
#include "main/frmMiss.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"

using namespace yomi;

namespace {
// Builds the same main-window geometry for every dialog, so each one is laid out and placed
// against the same frame.
MainWindowGeometry mainWindow() {
  MainWindowGeometry m;
  m.left = 150;
  m.top = 150;
  m.width = 9960;
  m.height = 6240;
  m.wakuH = 810;
  return m;
}
}  // namespace

class TestOptionDialogs : public QObject {
  Q_OBJECT
 private slots:
  // Runs once, before any dialog is built, so every dialog and its picture uses the program's
  // fonts.
  void initTestCase() { installProgramFonts(); }

  // The two lamp times are passed by reference and are written only when both boxes hold valid
  // values. The second value, 1.25, has two decimals and is rejected, which clears its box.
  void lampDialogStoresBothOrNeither() {
    float ue = 0.5f, shita = 1.0f;
    frmIndicator d(nullptr, 4, mainWindow(), 30, ue, shita);
    d.show();
    QCOMPARE(d.text1()->text(), QStringLiteral("0.5"));
    QCOMPARE(d.text2()->text(), QStringLiteral("1.0"));
    shot(&d, QStringLiteral("frmIndicator_size4"));
    d.text1()->setText(QStringLiteral("1.5"));
    d.text2()->setText(QStringLiteral("1.25"));
    QTest::keyClick(d.cancelButton(), Qt::Key_Return);  // Enter on ｷｬﾝｾﾙ still checks
    QVERIFY(d.isVisible());
    QCOMPARE(ue, 0.5f);  // the good first value is not stored alone
    QCOMPARE(d.hint()->text(), QStringLiteral("0.1秒 ～ 2.0秒（小数点第１位まで）の間で設定してください。"));
    QCOMPARE(d.hint()->palette().color(QPalette::WindowText), bgr(0xFF));
    QVERIFY(d.text2()->text().isEmpty());
    d.text2()->setText(QStringLiteral("abc"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QCOMPARE(d.hint()->text(), QStringLiteral("数値を入れてください。"));
    // A leading point is read as 0.5, which is in range, so both values are stored and the dialog
    // closes.
    d.text2()->setText(QStringLiteral(".5"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(ue, 1.5f);
    QCOMPARE(shita, 0.5f);
  }

  // Escape closes the dialog without checking, so the edited "2" never reaches the caller's value.
  void lampDialogEscapeChangesNothing() {
    float ue = 0.5f, shita = 1.0f;
    frmIndicator d(nullptr, 1, mainWindow(), 30, ue, shita);
    d.show();
    shot(&d, QStringLiteral("frmIndicator_size1"));
    d.text1()->setText(QStringLiteral("2"));
    QTest::keyClick(d.text1(), Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(ue, 0.5f);
  }

  // Settei is passed as a raw array and edited in place. option(group, index) names a radio
  // button. On OK the nonzero 7 is written back as 1, and the callback runs once.
  void elapsedTimeDialog() {
    Settings s;
    s.Settei[KeikaTimeOff] = 7;  // edited file: any non-zero value hides
    int recoloured = 0;
    frmKeikaTime d(nullptr, 4, mainWindow(), 30, s.Settei.data(), [&] { ++recoloured; });
    d.show();
    shot(&d, QStringLiteral("frmKeikaTime_size4"));
    QVERIFY(d.option(0, 1)->isChecked());
    QVERIFY(d.option(1, 0)->isChecked());
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QCOMPARE(s.Settei[KeikaTimeOff], 1);
    QCOMPARE(s.Settei[LapTimeOff], 0);
    QCOMPARE(s.Settei[MissNoOff], 0);
    QCOMPARE(recoloured, 1);

    // Cancel leaves the array and the callback count as they were, even though a button was
    // changed.
    frmKeikaTime cancel(nullptr, 4, mainWindow(), 30, s.Settei.data(), [&] { ++recoloured; });
    cancel.show();
    cancel.option(2, 1)->setChecked(true);
    QTest::mouseClick(cancel.cancelButton(), Qt::LeftButton);
    QCOMPARE(s.Settei[MissNoOff], 0);
    QCOMPARE(recoloured, 1);
  }

  // 100 is outside 0 to 99, so nothing is stored, not even the box that was ticked. The value ".6"
  // is then stored as 1.
  void missLimitDialog() {
    int32_t limit = 99;
    bool bs = false;
    frmMiss d(nullptr, 4, mainWindow(), 30, limit, bs);
    d.show();
    shot(&d, QStringLiteral("frmMiss_size4"));
    QCOMPARE(d.text1()->text(), QStringLiteral("99"));
    d.check1()->setChecked(true);
    d.text1()->setText(QStringLiteral("100"));
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    QVERIFY(d.isVisible());
    QCOMPARE(d.hint()->text(), QStringLiteral("0回 ～ 99回の間で設定してください。"));
    QCOMPARE(bs, false);  // a bad limit stores nothing
    d.text1()->setText(QStringLiteral(".6"));
    // Keypad Enter accepts the dialog the same way the OK button does.
    QTest::keyClick(d.text1(), Qt::Key_Enter);
    QVERIFY(!d.isVisible());
    QCOMPARE(limit, 1);
    QCOMPARE(bs, true);
  }
};

QTEST_MAIN(TestOptionDialogs)
#include "tst_optiondialogs.moc"
