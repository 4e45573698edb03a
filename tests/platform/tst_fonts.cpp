// The program's font names are drawn with installed Japanese faces (the
// fixed-pitch names with the fixed-pitch IPA faces), controls without a font
// of their own with the UI face, and the font items see which names can be
// shown. The faces come with the Debian fonts scripts/setup installs: a
// missing one is a failure.
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <QtTest>

#include "common/Level.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"

using namespace yomi;

class TestFonts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    installProgramFonts();
    installProgramFonts();  // a second call changes nothing
  }

  void namesAreDrawnWithTheirInstalledFace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::newRow("gothic") << QString::fromUtf8(kFontGothic) << "IPAGothic";
    QTest::newRow("p-gothic") << QString::fromUtf8(kFontPGothic) << "IPAPGothic";
    QTest::newRow("mincho") << QString::fromUtf8(kFontMincho) << "IPAMincho";
    QTest::newRow("p-mincho") << QString::fromUtf8(kFontPMincho) << "IPAPMincho";
    QTest::newRow("ui-gothic") << QString::fromUtf8(kFontUiGothic) << "IPAPGothic";
  }
  void namesAreDrawnWithTheirInstalledFace() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    QVERIFY2(QFontDatabase::families().contains(face), "the IPA fonts (fonts-ipafont) are missing");
    const QFontInfo info{QFont(name)};
    QCOMPARE(info.family(), face);
  }

  // The mapping's other faces (fonts-noto-cjk) are there too.
  void fallbackFacesAreInstalled() {
    for (const char* face : {"Noto Sans CJK JP", "Noto Sans Mono CJK JP", "Noto Serif CJK JP"})
      QVERIFY2(QFontDatabase::families().contains(QString::fromLatin1(face)), face);
  }

  void controlsWithoutAFontUseTheUiFace() {
    QCOMPARE(QApplication::font().family(), QString::fromUtf8(kFontUiGothic));
    QCOMPARE(QApplication::font().pointSizeF(), 9.0);
    // Fonts the program makes take the full hinting from it.
    QWidget w;
    w.setFont(programFont(kFontGothic, 12, true));
    QCOMPARE(w.font().hintingPreference(), QFont::PreferFullHinting);
    QCOMPARE(w.font().family(), QString::fromUtf8(kFontGothic));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("IPAPGothic"));
  }

  void availableWhenInstalledOrMapped() {
    const QStringList installed = QFontDatabase::families();
    QVERIFY(!installed.isEmpty());
    QVERIFY(fontAvailable(installed.first()));
    QVERIFY(!fontAvailable(QStringLiteral("No Such Face 9")));
    QVERIFY(fontAvailable(QString::fromUtf8(kFontPMincho)));
    // A name mapped only onto faces that are not installed cannot be shown.
    QFont::insertSubstitutions(QStringLiteral("Mapped Nowhere"), {QStringLiteral("No Such Face 9")});
    QVERIFY(!fontAvailable(QStringLiteral("Mapped Nowhere")));
  }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
