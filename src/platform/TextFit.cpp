#include "platform/TextFit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/Geometry.h"

namespace yomi {

namespace {

struct FitKey {
  QFont font;
  QString text;
  int width, height;  // quarter pixels
  int flags;
  bool operator==(const FitKey&) const = default;
};

size_t qHash(const FitKey& k, size_t seed = 0) noexcept {
  return qHashMulti(seed, k.font, k.text, k.width, k.height, k.flags);
}

// Where the lines of the text stand in a box at (0, 0), as QPainter lays them out.
QRectF linesIn(const QFont& f, const QString& text, const QSizeF& box, int flags) {
  return QFontMetricsF(f).boundingRect(QRectF(QPointF(0, 0), box), flags, text);
}

int stretchOf(const QFont& f) { return f.stretch() > 0 ? f.stretch() : 100; }

// `f` made smaller by `factor`, in the unit its size is given in.
void scaleSize(QFont& f, double factor) {
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, static_cast<int>(std::floor(f.pixelSize() * factor))));
  else
    f.setPointSizeF(std::max(1.0, std::floor(f.pointSizeF() * factor * 4) / 4));
}

// The ink of the text laid out in the box: from the top of its first line's
// highest glyph to the bottom of its last line's lowest (box pixels).
std::pair<qreal, qreal> inkSpan(const QFont& f, const QString& text, const QSizeF& box, int flags) {
  const QFontMetricsF m(f);
  const QRectF lines = linesIn(f, text, box, flags);
  const QRectF ink = m.tightBoundingRect(text);
  return {lines.top() + m.ascent() + ink.top(), lines.bottom() - m.descent() + ink.bottom()};
}

// Where the text proper stands across when laid out in the box: its left and
// right edges. Spaces at either end of a line show nothing; they may hang out
// of the box.
std::pair<qreal, qreal> properSpan(const QFont& f, const QString& text, const QSizeF& box, int flags) {
  const QRectF lines = linesIn(f, text, box, flags);
  if (text.contains(QLatin1Char('\n')) || (flags & Qt::TextWordWrap)) return {lines.left(), lines.right()};
  qsizetype first = 0, end = text.size();
  while (first < end && text[first].isSpace()) ++first;
  while (end > first && text[end - 1].isSpace()) --end;
  const QFontMetricsF m(f);
  return {lines.left() + m.horizontalAdvance(text.left(first)), lines.right() - m.horizontalAdvance(text.mid(end))};
}

bool fitsAcross(const QFont& f, const QString& text, const QSizeF& box, int flags) {
  const auto [left, right] = properSpan(f, text, box, flags);
  return left >= 0 && right <= box.width();
}

QFont fitted(const QFont& font, const QString& text, const QSizeF& box, int flags) {
  QFont out = font;
  const int own = stretchOf(font);
  const int narrowest = own * kMinTextStretch / 100;
  if (!fitsAcross(font, text, box, flags)) {
    const auto [left, right] = properSpan(font, text, box, flags);
    const qreal width = linesIn(font, text, box, flags).width();
    const qreal over = std::max<qreal>(0, -left) + std::max<qreal>(0, right - box.width());
    const TextFit fit = fitText(width, std::max<qreal>(1, width - over));
    out.setStretch(std::max(narrowest, own * fit.stretch / 100));
    if (fit.size < 1) scaleSize(out, fit.size);
  }
  // Hinting rounds the narrowed advances to whole pixels: narrower still, one
  // step at a time, until the text fits across; then smaller while its ink
  // is taller than the box (lines wrapped in a box drawn for a smaller face).
  for (int step = 0; step < 64; ++step) {
    if (!fitsAcross(out, text, box, flags)) {
      if (out.stretch() > narrowest)
        out.setStretch(out.stretch() - 1);
      else
        scaleSize(out, 0.95);
      continue;
    }
    const auto [top, bottom] = inkSpan(out, text, box, flags);
    if (bottom - top <= box.height()) break;
    scaleSize(out, 0.95);
  }
  return out;
}

// The shift that brings the ink of the first and last lines inside the box,
// as far as the other side leaves room.
qreal inkShift(const QFont& f, const QString& text, const QSizeF& box, int flags) {
  const auto [top, bottom] = inkSpan(f, text, box, flags);
  if (top < 0) return std::min(-top, std::max<qreal>(0, box.height() - bottom));
  if (bottom > box.height()) return -std::min(bottom - box.height(), std::max<qreal>(0, top));
  return 0;
}

// The pixels down that a plain text edit of `width` lays the document out in
// with font `f`, as QPlainTextDocumentLayout does (lines wrapped at the width
// less the margins, each line its whole-pixel height, leading included),
// margins included. Measured apart from the edit, which lays its text out at
// its viewport's width only once it is shown.
qreal plainTextHeight(const QTextDocument& doc, const QFont& f, qreal width) {
  const qreal margin = doc.documentMargin();
  qreal height = 2 * margin;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextLayout layout(b.text(), f);
    layout.setTextOption(doc.defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width - 2 * margin);
      height += line.height();
      if (line.leading() < 0) height += std::ceil(line.leading());
    }
    layout.endLayout();
  }
  return height;
}

}  // namespace

FittedText fitTextIn(const QFont& font, const QString& text, const QSizeF& box, int flags) {
  if (text.isEmpty() || box.isEmpty()) return {font, 0};
  static QHash<FitKey, FittedText> remembered;
  const FitKey key{font, text, static_cast<int>(std::lround(box.width() * 4)),
                   static_cast<int>(std::lround(box.height() * 4)), flags};
  if (const auto it = remembered.constFind(key); it != remembered.constEnd()) return *it;
  if (remembered.size() >= 4096) remembered.clear();  // a bound: windows show far fewer texts
  FittedText out;
  out.font = fitted(font, text, box, flags);
  out.dy = inkShift(out.font, text, box, flags);
  remembered.insert(key, out);
  return out;
}

void fitPlainTextIn(QPlainTextEdit& edit, const QFont& font) {
  edit.ensurePolished();
  const QRect box = edit.contentsRect();  // the viewport once no scroll bar is needed
  // Quarter points (or single pixels) at a time: the line heights of a hinted
  // face move in whole pixels, and the largest font that fits reads best.
  QFont f = font;
  for (int step = 0; step < 64 && plainTextHeight(*edit.document(), f, box.width()) > box.height(); ++step) {
    if (f.pixelSize() > 0)
      f.setPixelSize(std::max(1, f.pixelSize() - 1));
    else
      f.setPointSizeF(std::max(1.0, f.pointSizeF() - 0.25));
  }
  edit.setFont(f);
}

}  // namespace yomi
