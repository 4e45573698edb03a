// The overall results window: its openers and placement, F2 and the focus,
// the message or the scale with its ▼.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "MainWindowHome.h"
#include "WhenModal.h"
#include "common/DisplaySize.h"
#include "common/TimeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "stats/frmSougou.h"

using namespace yomi;
namespace fs = std::filesystem;

// Tests the overall results window, opened from the main window's two menu items and from compact
// mode's F6, or built directly with a size and the folder. writeBest fills all four categories'
// time tables before a window is built. Each placement check depends on where the main window was
// moved just before the opening. The other tests read the title, the frames, the named labels and
// the scale line as the views, sizes and records change.
class TstFrmSougou : public QObject {
  Q_OBJECT

  MainWindowHome m_home;
  fs::path folder() const { return m_home.folder(); }

  // Writes one best record per category: the total from the array, a first lap of one eighth of
  // it, and a date whose last digit is the category number. scaleOrMessage writes a zero total for
  // one category to get the message instead of the scale.
  void writeBest(std::array<float, 4> times) {
    for (int k = 0; k < 4; ++k) {
      TimeTable t{};
      t[0].Total = times[static_cast<size_t>(k)];
      t[0].Lap[0] = times[static_cast<size_t>(k)] / 8;
      t[0].Tasseibi = "14.01.1" + std::to_string(k);
      QCOMPARE(saveTimeTable(folder(), k, t), std::string());
    }
  }

 private slots:
  void init() { m_home.renew(); }

  void openersPlaceTheWindow() {
    const auto main = m_home.start(standardMainHooks());
    frmMain& m = *main;
    m.show();
    // The screen's geometry is read once; the pop-up check measures against its width and height.
    const QRect screen = m.screen()->geometry();

    // The menu item: centred on the main window.
    m.move(100, 100);
    // The centre is compared with the main window's left and top plus half the dialog geometry,
    // allowing one pixel for odd sizes.
    QVERIFY(checkOpened<frmSougou>(this, [&] { m.action(MenuId::mnuSougou)->trigger(); }, [&](frmSougou& w) {
      QVERIFY(std::abs(w.geometry().center().x() - (m.geometry().left() + px(m.geometryForDialogs().width) / 2)) <= 1);
      QVERIFY(std::abs(w.geometry().center().y() - (m.geometry().top() + px(m.geometryForDialogs().height) / 2)) <= 1);
      // The client size comes from the window's own layout, converted with px.
      QCOMPARE(w.size(), QSize(px(w.layout().clientWidth), px(w.layout().clientHeight)));
    }));

    // The pop-up copy near the screen's bottom right: kept on the screen.
    m.move(screen.width() - 200, screen.height() - 150);
    QVERIFY(checkOpened<frmSougou>(this, [&] { m.action(MenuId::mnuSougouP)->trigger(); }, [&](frmSougou& w) {
      QCOMPARE(w.geometry().right() + 1, screen.width());
      QCOMPARE(w.geometry().bottom() + 1, screen.height() - 33);
    }));

    // Compact mode's F6: at the main window's corner.
    QTest::keyClick(m.Start(), Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(m.compactMode());
    m.move(40, 60);
    QVERIFY(checkOpened<frmSougou>(this, [&] { QTest::keyClick(m.Start(), Qt::Key_F6); },
                                   [&](frmSougou& w) { QCOMPARE(w.geometry().topLeft(), m.geometry().topLeft()); }));
  }

  void f2CyclesTheViewsAndTheFocusStaysOnOk() {
    writeBest({50, 60, 70, 80});
    frmSougou w(nullptr, 4, folder());
    w.show();
    const QString titles[3] = {QStringLiteral("ヨミウチミナモ　　総合成績"),
                               QStringLiteral("ヨミウチミナモ　　ミス３回（約１％）以内総合成績"),
                               QStringLiteral("ヨミウチミナモ　　ノーミス総合成績")};
    QCOMPARE(w.windowTitle(), titles[0]);
    QCOMPARE(w.Frame1()->title(), QStringLiteral("総合成績"));
    QCOMPARE(w.label("lblTopTime0")->text(), QStringLiteral("50.000"));
    // Plain F2, Shift+F2 and Ctrl+F2 each move one view on, so the mode runs 1, 2, 0 and the title
    // follows index i % 3.
    const Qt::KeyboardModifiers mods[3] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    for (int i = 1; i <= 3; ++i) {
      QTest::keyClick(w.Command1(), Qt::Key_F2, mods[i - 1]);
      QCOMPARE(w.SougouMode(), i % 3);
      QCOMPARE(w.windowTitle(), titles[i % 3]);
      QCOMPARE(w.focusWidget(), w.Command1());
    }
    // No detail runs in views 1 and 2: the columns are empty, the message shows.
    QTest::keyClick(w.Command1(), Qt::Key_F2);
    // Only the totals were written, so view 1 shows "- " in the time column and hides the scale's
    // labels.
    QCOMPARE(w.label("lblTopTime0")->text(), QStringLiteral("- "));
    QVERIFY(!w.label("Label10")->isHidden());
    QVERIFY(w.label("Label6_0")->isHidden());
    QCOMPARE(w.Frame2()->title(), QStringLiteral("各モードのミス３回（約１％）以内総合成績"));
    // A key with no binding leaves both the focus and the view as they were. processEvents lets
    // any queued focus change happen before the check.
    QTest::keyClick(w.Command1(), Qt::Key_A);
    QApplication::processEvents();
    QCOMPARE(w.focusWidget(), w.Command1());
    QCOMPARE(w.SougouMode(), 1);
  }

  // At every size each label of a frame lies inside the frame's border, below
  // its caption; the hint that stands on the upper frame's top edge hides the
  // edge behind it.
  void labelsStayInsideTheirFrames() {
    // Fonts are installed so that label sizes are measured with the program's fonts.
    installProgramFonts();
    writeBest({50, 60, 70, 80});
    for (int size = 1; size <= 5; ++size) {
      frmSougou w(nullptr, size, folder());
      w.show();
      QLabel* hint = w.label("Label14_1");
      for (QGroupBox* frame : {w.Frame1(), w.Frame2()}) {
        // contentsRect is in the frame's coordinates; translating it by the frame's position puts
        // it in the window's coordinates, where the labels' geometry lies.
        const QRect inside = frame->contentsRect().translated(frame->pos());
        for (QLabel* l : w.findChildren<QLabel*>()) {
          // A label counts as belonging to a frame when the frame's geometry holds the label's
          // centre. The hint is skipped because it stands on the edge.
          if (l == hint || !frame->geometry().contains(l->geometry().center())) continue;
          QVERIFY2(inside.contains(l->geometry()), qPrintable(QStringLiteral("size %1: %2").arg(size).arg(l->objectName())));
        }
      }
      // The hint's text is blanked during the grab, so the image holds only what lies behind the
      // label; the text is then restored.
      const QString text = hint->text();
      hint->setText(QString());
      const QImage under = w.grab(hint->geometry()).toImage();
      hint->setText(text);
      // The area is plain only if every pixel matches the top-left one, so any trace of the
      // frame's edge fails the check.
      bool plain = true;
      for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) plain = plain && under.pixel(x, y) == under.pixel(0, 0);
      QVERIFY2(plain, qPrintable(QStringLiteral("size %1: the frame's edge shows through the hint").arg(size)));
    }
  }

  void scaleOrMessage() {
    writeBest({11, 11, 11, 11});  // ZA, half the band to go
    for (int size : {1, 4}) {
      frmSougou w(nullptr, size, folder());
      w.show();
      QVERIFY(w.label("Label10")->isHidden());
      QCOMPARE(w.label("lblSougoLebel1")->text(), QStringLiteral("ZA"));
      QVERIFY(!w.label("lblSougoLebel1")->isHidden());
      QVERIFY(w.label("lblSougoLebel0")->isHidden());
      QCOMPARE(w.label("Label8_0")->text(), QStringLiteral("5001"));
      QCOMPARE(w.label("lblTopLevel5")->text(), QStringLiteral("ZS"));
      const double ratio = sougouSizeRatio(size);
      // Label6_0's x is the frame's left plus 4020 design units scaled by the size ratio, rounded
      // to a pixel before px converts it.
      QCOMPARE(w.label("Label6_0")->x(), px(roundToPixel(w.layout().Frame1.left + 4020 * ratio)));
      QVERIFY(w.label("Label11_0")->isEnabled());  // 1,225,000 points: Machine
      QVERIFY(!w.label("Label11_1")->isEnabled());
    }
    // With a zero total in category 2 the message replaces the scale, and none of the four Label11
    // marks is enabled.
    writeBest({11, 11, 0, 11});
    frmSougou w(nullptr, 4, folder());
    w.show();
    QVERIFY(!w.label("Label10")->isHidden());
    QVERIFY(w.label("Label6_0")->isHidden());
    QVERIFY(w.scaleLine(0)->isHidden());
    for (int i = 0; i < 4; ++i) QVERIFY(!w.label(QStringLiteral("Label11_%1").arg(i))->isEnabled());
  }
};

QTEST_MAIN(TstFrmSougou)
#include "tst_frmSougou.moc"
