/*
 * Checks key translation in both directions: native scan codes and Qt key values each map to the
 * program's key codes, the reverse maps return every kana key and Space to its code, and
 * translateKey turns a QKeyEvent into a code and a modifier mask. Each data slot feeds its rows
 * through QTest columns, so every key is one row and a failure names the key.
 */
#include <QtTest>

#include "platform/Keys.h"

using namespace yomi;

class TestKeys : public QObject {
  Q_OBJECT
 private slots:
  // Row names give the JIS key cap and its kana. The scan values are written as evdev code plus 8,
  // so the table under test must work in native X11/Wayland codes and not in raw evdev codes.
  void scanCodes_data() {
    QTest::addColumn<quint32>("scan");
    QTest::addColumn<int>("vk");
    // X11/Wayland native scan code = evdev code + 8, JIS 106/109 positions.
    QTest::newRow("1 ぬ") << quint32(2 + 8) << 49;
    QTest::newRow("0 わ") << quint32(11 + 8) << 48;
    QTest::newRow("- ほ") << quint32(12 + 8) << 189;
    QTest::newRow("^ へ") << quint32(13 + 8) << 222;
    QTest::newRow("yen ー") << quint32(124 + 8) << 220;
    QTest::newRow("@ ゛") << quint32(26 + 8) << 192;
    QTest::newRow("[ ゜") << quint32(27 + 8) << 219;
    QTest::newRow("; れ") << quint32(39 + 8) << 187;
    QTest::newRow(": け") << quint32(40 + 8) << 186;
    QTest::newRow("] む") << quint32(43 + 8) << 221;
    QTest::newRow(", ね") << quint32(51 + 8) << 188;
    QTest::newRow(". る") << quint32(52 + 8) << 190;
    QTest::newRow("/ め") << quint32(53 + 8) << 191;
    QTest::newRow("ro ろ") << quint32(89 + 8) << 226;
    QTest::newRow("Q た") << quint32(16 + 8) << 81;
    QTest::newRow("M も") << quint32(50 + 8) << 77;
    QTest::newRow("Space") << quint32(57 + 8) << 32;
    QTest::newRow("BackSpace") << quint32(14 + 8) << 8;
    QTest::newRow("Esc") << quint32(1 + 8) << 27;
    QTest::newRow("F1") << quint32(59 + 8) << 112;
    QTest::newRow("F11") << quint32(87 + 8) << 122;
    QTest::newRow("F12") << quint32(88 + 8) << 123;
    QTest::newRow("Apps") << quint32(127 + 8) << 93;
    QTest::newRow("right Shift") << quint32(54 + 8) << 16;
    // A native code with no table entry must give 0 and not some neighbouring key.
    QTest::newRow("unknown") << quint32(3) << 0;
  }
  void scanCodes() {
    QFETCH(quint32, scan);
    QFETCH(int, vk);
    QCOMPARE(vkFromScanCode(scan), vk);
  }

  // A shifted character and its unshifted key must give the same code: Key_3 and Key_NumberSign
  // both expect 51, and Key_Backslash and Key_Underscore both expect 226.
  void qtKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("vk");
    QTest::newRow("3") << int(Qt::Key_3) << 51;
    QTest::newRow("# (Shift+3)") << int(Qt::Key_NumberSign) << 51;
    QTest::newRow("A") << int(Qt::Key_A) << 65;
    QTest::newRow("@") << int(Qt::Key_At) << 192;
    QTest::newRow("[") << int(Qt::Key_BracketLeft) << 219;
    QTest::newRow("backslash") << int(Qt::Key_Backslash) << 226;
    QTest::newRow("underscore") << int(Qt::Key_Underscore) << 226;
    QTest::newRow("yen") << int(Qt::Key_yen) << 220;
    QTest::newRow("Space") << int(Qt::Key_Space) << 32;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
    QTest::newRow("Menu") << int(Qt::Key_Menu) << 93;
    QTest::newRow("F5") << int(Qt::Key_F5) << 116;
  }
  void qtKeys() {
    QFETCH(int, key);
    QFETCH(int, vk);
    QCOMPARE(vkFromQtKey(key), vk);
  }

  // For each code, going to a Qt key or a scan code and back must give the same code, so the
  // forward and reverse tables have to be changed together. Code 1 has no entry and maps to
  // Qt::Key_unknown and scan code 0.
  void qtKeyAndScanCodeOfEveryKanaKeyMapBack() {
    // Every key a run types: the 48 kana keys and Space.
    const int codes[] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 222, 220, 81, 87, 69, 82, 84, 89, 85, 73, 79, 80,
                         192, 219, 65, 83, 68, 70, 71, 72, 74, 75, 76, 187, 186, 221, 90, 88, 67, 86, 66, 78, 77, 188,
                         190, 191, 226, 32};
    for (int vk : codes) {
      QCOMPARE(vkFromQtKey(qtKeyFromVk(vk)), vk);
      QCOMPARE(vkFromScanCode(scanCodeFromVk(vk)), vk);
    }
    QCOMPARE(qtKeyFromVk(1), Qt::Key_unknown);
    QCOMPARE(scanCodeFromVk(1), 0u);
  }

  // These events are built by hand, so translateKey must take the code from the Qt key. Shift with
  // Control gives mask 3 and Alt alone gives 4.
  void syntheticEventsUseTheQtKey() {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_3, Qt::ShiftModifier | Qt::ControlModifier);
    VirtualKey k = translateKey(&e);
    QCOMPARE(k.code, 51);
    QCOMPARE(k.mask, 3);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(translateKey(&alt).mask, 4);
  }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
