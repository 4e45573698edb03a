// The read-outs that keys change (lap times, miss count and caption, clock)
// draw their texts from characters shaped once: at every display size, in
// the window's own fonts, colours and frames, they must look exactly as a
// QLabel set up the same way in the program's style (which fits a text too
// wide for its label).
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include "MainWindowHome.h"
#include "main/MainMenu.h"
#include "main/UiReadoutLabel.h"
#include "main/frmMain.h"
#include "platform/Fonts.h"
#include "platform/Style.h"
#include "platform/TestSeams.h"
#include "platform/Widgets.h"

using namespace yomi;

namespace {

// The label's own painting (its background when it fills one, frame, text)
// over white.
QImage painted(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

// A QLabel set up as `like` is, showing `text`.
QImage asQLabelPaints(const QLabel& like, const QString& text) {
  QLabel twin;
  twin.resize(like.size());
  twin.setFont(like.font());
  twin.setPalette(like.palette());
  twin.setFrameShape(like.frameShape());
  twin.setAlignment(like.alignment());
  twin.setAutoFillBackground(like.autoFillBackground());
  twin.setText(text);
  return painted(twin);
}

}  // namespace

class TstUiReadoutLabel : public QObject {
  Q_OBJECT

  MainWindowHome m_home;

 private slots:
  void initTestCase() {
    installProgramStyle();
    installProgramFonts();
    setMessageBoxesSilent(true);
  }
  void init() { m_home.renew(); }

  void readoutsLookAsQLabelsAtEveryDisplaySize() {
    auto w = m_home.start({});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    struct Readout {
      const char* name;
      // As the run shows them; the last ones are painted by QLabel itself (a
      // character not shaped, or a text too wide for the label, which QLabel
      // fits to it).
      QStringList texts;
      int composed;       // how many of the texts are drawn from shaped characters
    };
    const QStringList laps = {QStringLiteral(" 3.456"), QStringLiteral(" 12.345"), QStringLiteral(" 0.000"),
                              QStringLiteral(" 99.999"), QStringLiteral(" 1E+30"), QStringLiteral("")};
    const Readout readouts[] = {
        {"LapTime0", laps, 4},
        {"LapTime7", laps, 4},
        {"lblMissNo", {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("42"), QStringLiteral("1000000"),
                       QStringLiteral("-1")}, 3},
        {"Label13", {QStringLiteral("Miss"), QStringLiteral("Misses")}, 1},
        {"KeikaTime", {QStringLiteral(" 0.0 "), QStringLiteral(" 123.4 "), QStringLiteral(" 9999999.9"),
                       QStringLiteral(" 1.0秒")}, 2},
    };
    for (int size = 1; size <= 5; ++size) {
      w->action(sizeItem(size))->trigger();
      for (const Readout& r : readouts) {
        auto* label = qobject_cast<UiReadoutLabel*>(w->label(r.name));
        QVERIFY2(label, r.name);
        label->prepare();  // as a run's start does
        for (int i = 0; i < r.texts.size(); ++i) {
          const QString& text = r.texts[i];
          label->setText(text);
          const QImage drawn = painted(*label);
          QVERIFY2(drawn == asQLabelPaints(*label, text),
                   qPrintable(QStringLiteral("%1 at size %2 shows '%3' unlike a QLabel")
                                  .arg(QString::fromLatin1(r.name)).arg(size).arg(text)));
          QCOMPARE(label->composedLastPaint(), i < r.composed);
        }
      }
    }
  }
};

QTEST_MAIN(TstUiReadoutLabel)
#include "tst_UiReadoutLabel.moc"
