#include "main/UiReadoutLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

namespace yomi {

UiReadoutLabel::UiReadoutLabel(const QString& characters, QWidget* parent) : QLabel(parent), m_characters(characters) {}

void UiReadoutLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) m_shaped = false;
  QLabel::changeEvent(event);
}

void UiReadoutLabel::prepare() {
  if (m_shaped) return;
  m_shaped = true;
  m_glyphs.clear();
  m_raw = QRawFont();
  m_ascent = m_descent = 0;
  QTextOption option;
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  for (const QChar c : m_characters) {
    // Twice, so that the distance between the two is the advance the shaper
    // gives the character (rounding included), and a space counts.
    QTextLayout layout(QString(2, c), font());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A character the font lacks comes from another font: QLabel paints texts with it.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 2) continue;
    if (m_raw.isValid() && runs[0].rawFont() != m_raw) continue;
    m_raw = runs[0].rawFont();
    const QList<QPointF> at = runs[0].positions();
    m_glyphs.insert(c, {runs[0].glyphIndexes()[0], at[1].x() - at[0].x()});
    m_ascent = std::max(m_ascent, line.ascent());
    m_descent = std::max(m_descent, line.descent());
  }
  m_autoIndent = QFontMetrics(font()).horizontalAdvance(QLatin1Char('x')) / 2;
}

bool UiReadoutLabel::plainOneLine() const {
  const QFont& f = font();
  return !text().isEmpty() && textFormat() != Qt::RichText && !wordWrap() && pixmap().isNull() && isEnabled() &&
         margin() == 0 && indent() < 0 && layoutDirection() == Qt::LeftToRight && !f.underline() && !f.overline() &&
         !f.strikeOut();
}

bool UiReadoutLabel::compose(QGlyphRun& run, qreal& width) const {
  const QString t = text();
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(t.size());
  positions.reserve(t.size());
  width = 0;
  for (const QChar c : t) {
    const auto g = m_glyphs.constFind(c);
    if (g == m_glyphs.constEnd()) return false;
    indexes.push_back(g->index);
    positions.push_back(QPointF(width, 0));
    width += g->advance;
  }
  run.setRawFont(m_raw);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  return true;
}

void UiReadoutLabel::paintEvent(QPaintEvent* event) {
  m_composedLastPaint = false;
  if (!m_shaped || !plainOneLine()) return QLabel::paintEvent(event);
  QGlyphRun run;
  qreal width = 0;
  if (!compose(run, width)) return QLabel::paintEvent(event);

  // The rectangle QLabel lays its text out in: inside the frame, and a label
  // with a frame keeps half an "x" off the side it is aligned to.
  QRect r = contentsRect();
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  if (frameWidth() > 0 && m_autoIndent > 0) {
    if (align & Qt::AlignLeft) r.setLeft(r.left() + m_autoIndent);
    if (align & Qt::AlignRight) r.setRight(r.right() - m_autoIndent);
    if (align & Qt::AlignTop) r.setTop(r.top() + m_autoIndent);
    if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m_autoIndent);
  }
  // Placed as a painter places one line of text in a rectangle.
  const qreal height = m_ascent + m_descent;
  qreal x = 0, y = 0;
  if (align & Qt::AlignRight) x = r.width() - width;
  else if (align & Qt::AlignHCenter) x = (r.width() - width) / 2;
  if (align & Qt::AlignBottom) y = r.height() - height;
  else if (align & Qt::AlignVCenter) y = (r.height() - height) / 2;
  // The text proper (spaces at either end left out) standing out of the
  // rectangle is fitted to it as every other label's text is: QLabel paints it.
  qreal lead = 0, inked = width;
  const QString t = text();
  qsizetype first = 0;
  for (; first < t.size() && t[first] == QLatin1Char(' '); ++first) lead += m_glyphs.value(t[first]).advance;
  for (qsizetype i = t.size() - 1; i >= first && t[i] == QLatin1Char(' '); --i) inked -= m_glyphs.value(t[i]).advance;
  if (x + lead < 0 || x + inked > r.width()) return QLabel::paintEvent(event);

  QPainter p(this);
  drawFrame(&p);
  // Clipped only where the line (not the text proper) stands out of it.
  const QRectF bounds(r.x() + x, r.y() + y, inked, height);
  if (!QRectF(r).contains(bounds)) p.setClipRect(r, Qt::IntersectClip);
  p.setPen(QPen(palette().brush(foregroundRole()), 1));
  p.drawGlyphRun(QPointF(bounds.x(), bounds.y() + m_ascent), run);
  m_composedLastPaint = true;
}

}  // namespace yomi
