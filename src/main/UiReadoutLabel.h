#pragma once
// A QLabel for the read-outs that keys change during a run (lap times, the
// miss count and its caption, the clock). QLabel lays its text out anew on
// every paint, and shaping a text is the dearest part of a small label's
// repaint when it comes after a pause, as keys do. This label shapes each of
// a few characters once per font and draws a text made of them as one glyph
// run, placed where QLabel places the shaped text: the pixels are QLabel's.
// Any other text (or a label set up beyond a plain one-line text) is painted
// by QLabel.
//
// Measured gain (key benchmark, six runs each, pinned): key to repaint p99
// against a bare QLabel, 1.39 (1.14-1.80) with it and 1.56 (1.30-2.12)
// without it at display size 1, 1.32 (1.11-1.42) and 1.47 (1.28-1.63) at size
// 4; slower without it in 11 of the 12 paired runs. It is the price of the key
// goal (1.5) at size 1.
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <QString>

namespace yomi {

class UiReadoutLabel : public QLabel {
  Q_OBJECT

 public:
  // `characters`: what the texts are made of.
  UiReadoutLabel(const QString& characters, QWidget* parent);

  // Shapes the characters in the label's font (a few ms for all the labels of
  // a window: done before a run, not at start-up). Until then, and after a
  // change of font, the label paints as a QLabel.
  void prepare();

  // Whether the last paint drew the text from the shaped characters.
  bool composedLastPaint() const { return m_composedLastPaint; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Glyph {
    quint32 index = 0;
    qreal advance = 0;
  };
  bool plainOneLine() const;
  // The text as one glyph run and its width; false if a character was not shaped.
  bool compose(QGlyphRun& run, qreal& width) const;

  QString m_characters;
  bool m_shaped = false;
  QHash<QChar, Glyph> m_glyphs;
  QRawFont m_raw;
  qreal m_ascent = 0, m_descent = 0;
  int m_autoIndent = 0;
  bool m_composedLastPaint = false;
};

}  // namespace yomi
