#pragma once
// The one rule for every text a window shows: never cut. A text wider than
// the box it is drawn in is drawn in the same face made narrower and, when
// that is not enough, smaller (fitText in common/Geometry.h), keeping its
// alignment and the box's place; ink that the face sets above its ascent or
// below its descent (the marks ゛ and ゜, the tops of some kanji) is moved back
// into the box where the box leaves room. Labels, buttons and frame captions
// follow it through the program's style (installProgramStyle); the painted
// cell grids and read-outs call it themselves.
#include <QFont>
#include <QRectF>
#include <QString>

class QPlainTextEdit;

namespace yomi {

struct FittedText {
  QFont font;    // the font to draw the text in
  qreal dy = 0;  // pixels to move the text down (up when negative)
};

// How to draw `text` whole in `box`, laid out with `flags` (Qt::AlignmentFlag
// and Qt::TextFlag, as QPainter::drawText takes them). `font` is the font as
// it is drawn (resolved against its widget's). Remembered per font, text, box
// size and flags: a repaint of the same text measures nothing.
FittedText fitTextIn(const QFont& font, const QString& text, const QSizeF& box, int flags);

// Gives `edit` the largest font, `font` or smaller by quarter points, in
// which its whole text (lines wrapped at its width, no horizontal scroll bar)
// stands in its box without scrolling: a text box shows every line whole. A
// text that no font fits takes the smallest tried.
void fitPlainTextIn(QPlainTextEdit& edit, const QFont& font);

}  // namespace yomi
