/*
 * Paints many small text cells in one widget: each cell holds a rectangle, text, colours,
 * alignment, border, visibility, optional font overrides and a tooltip. Most setters store a
 * change only when it differs and repaint just that cell, or unite the area into one repaint while
 * an UpdateBatch is alive. Painting resolves each cell's font, asks fitTextIn once per text and
 * room for a font that fits, and keeps laid-out texts per font; a cell reuses its layout until a
 * change of text, font, rectangle or widget size marks it stale. prepareAhead draws texts
 * off-screen in a cell's place beforehand.
 */
#include "main/UiCellGrid.h"

#include <algorithm>
#include <tuple>

#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QFontMetricsF>
#include <QToolTip>

#include "platform/TextFit.h"

namespace yomi {

// Mouse events pass through to what lies beneath until a cell gets a tooltip.
UiCellGrid::UiCellGrid(int count, QWidget* parent) : QWidget(parent), m_cells(static_cast<size_t>(count)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

// Fonts, layouts and fits are parallel vectors indexed by font, so all three are cleared together,
// and every cell's stored font index becomes stale.
void UiCellGrid::setFamily(const QString& family) {
  if (family == m_family) return;
  m_family = family;
  m_fonts.clear();
  m_layouts.clear();
  m_fits.clear();
  for (Cell& c : m_cells) c.laidOutValid = false;
  update();
}

void UiCellGrid::setPointSize(int points) { setPointSizeF(points); }

void UiCellGrid::setPointSizeF(double points) {
  // 4/3 pixels a point, rounded: 9 pt gives 12 px and 10.5 pt gives 14 px; fonts are keyed by
  // pixel size, so no cache needs clearing.
  const int px = static_cast<int>(points * 4 / 3 + 0.5);
  if (px == m_pixelSize) return;
  m_pixelSize = px;
  for (Cell& c : m_cells) c.laidOutValid = false;
  update();
}

void UiCellGrid::setCellPointSize(int i, int points) {
  // 0 lets the cell follow the grid's size.
  const int px = points > 0 ? pointsToPixels(points) : 0;
  if (at(i).pixelSize == px) return;
  at(i).pixelSize = px;
  at(i).laidOutValid = false;
  touch(i);
}

void UiCellGrid::touch(int i) {
  const Cell& c = at(i);
  // A cell with no area draws nothing, so there is nothing to repaint.
  if (c.rect.isEmpty()) return;
  if (m_batches > 0) {
    // Inside a batch the areas are only united; the last batch to end repaints them once.
    m_batchedRect |= c.rect.adjusted(-1, -1, 1, 1);
  } else {
    update(c.rect.adjusted(-1, -1, 1, 1));
  }
}

UiCellGrid::UpdateBatch::~UpdateBatch() {
  // Only the outermost batch repaints, and only when some cell was touched.
  if (--m_grid.m_batches > 0 || m_grid.m_batchedRect.isNull()) return;
  m_grid.update(m_grid.m_batchedRect);
  m_grid.m_batchedRect = QRect();
}

void UiCellGrid::setRect(int i, const QRect& r) {
  if (at(i).rect == r) return;
  // Repainted before and after the change, so both the area left and the area taken are redrawn.
  touch(i);
  at(i).laidOutValid = false;  // the fit depends on the cell's size and on what of it shows
  at(i).rect = r;
  touch(i);
}

void UiCellGrid::setText(int i, const QString& text) {
  if (at(i).text == text) return;
  at(i).text = text;
  at(i).laidOutValid = false;
  touch(i);
}

void UiCellGrid::setFore(int i, const QColor& c) {
  if (at(i).fore == c) return;
  at(i).fore = c;
  touch(i);
}

void UiCellGrid::setBack(int i, const QColor& c) {
  if (at(i).back == c) return;
  at(i).back = c;
  touch(i);
}

void UiCellGrid::setBold(int i, bool bold) {
  if (at(i).bold == bold) return;
  at(i).bold = bold;
  at(i).laidOutValid = false;
  touch(i);
}

void UiCellGrid::setCellVisible(int i, bool visible) {
  if (at(i).visible == visible) return;
  at(i).visible = visible;
  touch(i);
}

void UiCellGrid::setBorder(int i, bool border) {
  if (at(i).border == border) return;
  at(i).border = border;
  touch(i);
}

void UiCellGrid::setAlign(int i, Qt::Alignment a) {
  if (at(i).align == a) return;
  at(i).align = a;
  touch(i);
}

void UiCellGrid::setUnderline(int i, bool underline) {
  if (at(i).underline == underline) return;
  at(i).underline = underline;
  at(i).laidOutValid = false;
  touch(i);
}

void UiCellGrid::setCellFamily(int i, const QString& family) {
  if (at(i).family == family) return;
  at(i).family = family;
  at(i).laidOutValid = false;
  touch(i);
}

void UiCellGrid::setToolTip(int i, const QString& text) {
  // Clearing a tooltip never turns pass-through back on.
  at(i).toolTip = text;
  if (!text.isEmpty()) setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

int UiCellGrid::cellAt(const QPoint& p) const {
  // Where visible cells overlap, the one with the lowest index wins.
  for (size_t i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].visible && m_cells[i].rect.contains(p)) return static_cast<int>(i);
  return -1;
}

bool UiCellGrid::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int i = cellAt(help->pos());
    if (i >= 0 && !cell(i).toolTip.isEmpty())
      QToolTip::showText(help->globalPos(), cell(i).toolTip, this, cell(i).rect);
    else
      QToolTip::hideText();
    // The event is taken whether a tooltip shows or not.
    return true;
  }
  return QWidget::event(event);
}

UiCellGrid::FontKey UiCellGrid::fontKey(const Cell& c) const {
  // An empty family or a size of 0 falls back to the grid's own.
  return {c.family.isEmpty() ? m_family : c.family, c.pixelSize > 0 ? c.pixelSize : m_pixelSize, c.bold, c.underline};
}

size_t UiCellGrid::fontIndex(const FontKey& key) {
  // A new key appends one font, one layout cache and one fit cache at the same index, keeping the
  // three vectors parallel.
  for (size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i].first == key) return i;
  QFont f(key.family.isEmpty() ? font().family() : key.family);
  f.setPixelSize(key.pixelSize);
  f.setBold(key.bold);
  f.setUnderline(key.underline);
  if (key.stretch != 100) f.setStretch(key.stretch);
  // As the painter draws it: what the font leaves open comes from the grid's.
  m_fonts.emplace_back(key, f.resolve(font()));
  m_layouts.emplace_back();
  m_fits.emplace_back();
  return m_fonts.size() - 1;
}

std::pair<size_t, double> UiCellGrid::cellFont(const Cell& c, const QString& text) {
  FontKey key = fontKey(c);
  const size_t own = fontIndex(key);
  // Fitted to the part inside the widget: a 100 px wide cell with 40 px beyond the right edge fits
  // into 60 px; a cell wholly outside uses its full size.
  const QRect shown = c.rect.intersected(rect());
  const QSize room = shown.isEmpty() ? c.rect.size() : shown.size();
  const FitKey fitKey{text, room.width(), room.height(), c.align};
  QHash<FitKey, Fitted>& fits = m_fits[own];
  if (const auto it = fits.constFind(fitKey); it != fits.constEnd()) return {it->font, it->dy};
  if (fits.size() >= 4096) fits.clear();  // a bound; a grid shows far fewer texts
  const FittedText fit = fitTextIn(m_fonts[own].second, text, room, static_cast<int>(c.align));
  Fitted f{own, fit.dy};
  // A changed fit gives its stretch and pixel size their own key, so the fitted font gets its own
  // index and layout cache.
  if (fit.font != m_fonts[own].second) {
    key.stretch = fit.font.stretch();
    key.pixelSize = fit.font.pixelSize();
    f.font = fontIndex(key);
  }
  // Looked up again rather than through fits: fontIndex may have grown m_fits, which would leave
  // that reference dangling.
  m_fits[own].insert(fitKey, f);
  return {f.font, f.dy};
}

void UiCellGrid::resizeEvent(QResizeEvent* event) {
  // What of a cell the grid shows is what its text is fitted to.
  for (Cell& c : m_cells) c.laidOutValid = false;
  QWidget::resizeEvent(event);
}

const QStaticText& UiCellGrid::layout(const QString& text, size_t font) {
  QHash<QString, QStaticText>& laidOut = m_layouts[font];
  if (const auto it = laidOut.constFind(text); it != laidOut.constEnd()) return *it;
  if (laidOut.size() >= 4096) laidOut.clear();  // a bound; a grid shows far fewer texts
  QStaticText t(text);
  t.setTextFormat(Qt::PlainText);
  // Prepared once for the font, so each later draw reuses the layout.
  t.prepare(QTransform(), m_fonts[font].second);
  return *laidOut.insert(text, t);
}

QPointF UiCellGrid::textOrigin(const QRect& rect, Qt::Alignment align, const QSizeF& size) {
  double x = rect.left();
  if (align & Qt::AlignHCenter) x += (rect.width() - size.width()) / 2;
  else if (align & Qt::AlignRight) x += rect.width() - size.width();
  // Centred vertically unless the cell asks for its top or its bottom.
  double y = rect.top() + (rect.height() - size.height()) / 2;
  if (align & Qt::AlignTop) y = rect.top();
  else if (align & Qt::AlignBottom) y = rect.bottom() + 1 - size.height();
  return {x, y};
}

void UiCellGrid::prepareAhead(const std::vector<Ahead>& texts, int like) {
  const Cell& model = cell(like);
  if (model.rect.isEmpty()) return;
  // Drawn where the cell would draw them, at the same fractions of a pixel,
  // so that the glyphs rendered are the ones a cell asks for.
  QImage scratch(model.rect.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scratch);
  const QRect r(QPoint(0, 0), model.rect.size());
  for (const Ahead& a : texts) {
    if (a.text.isEmpty()) continue;
    Cell c = model;
    // Each text's own points, or 0 for the grid's size, with the model cell's family, underline
    // and room.
    c.pixelSize = a.points > 0 ? pointsToPixels(a.points) : 0;
    c.bold = a.bold;
    c.align = a.align;
    const auto [f, dy] = cellFont(c, a.text);
    const QStaticText& t = layout(a.text, f);
    p.setFont(m_fonts[f].second);
    p.drawStaticText(textOrigin(r, a.align, t.size()) + QPointF(0, dy), t);
  }
}

void UiCellGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRegion& dirty = event->region();
  for (Cell& c : m_cells) {
    // Cells outside the repainted region are skipped, and an invalid back colour fills nothing.
    if (!c.visible || !dirty.intersects(c.rect)) continue;
    if (c.back.isValid()) p.fillRect(c.rect, c.back);
    if (c.border) {
      p.setPen(QColor(0x80, 0x80, 0x80));
      // Shrunk by one so the outline falls inside the cell's rectangle.
      p.drawRect(c.rect.adjusted(0, 0, -1, -1));
    }
    if (c.text.isEmpty()) continue;
    // Fit and layout are redone only for a cell marked stale, and both come from the caches when
    // that text and room were seen before.
    if (!c.laidOutValid) {
      std::tie(c.laidOutFont, c.laidOutDy) = cellFont(c, c.text);
      c.laidOut = layout(c.text, c.laidOutFont);
      c.laidOutValid = true;
    }
    const QFont& f = m_fonts[c.laidOutFont].second;
    p.setFont(f);
    const QSizeF size = c.laidOut->size();
    const QPointF at = textOrigin(c.rect, c.align, size) + QPointF(0, c.laidOutDy);
    p.setPen(c.fore);
    p.drawStaticText(at, *c.laidOut);
    // Laid-out text leaves the font's decorations out: the underline is drawn here.
    if (c.underline) {
      const QFontMetricsF m(f);
      // Close under the baseline: rows of these grids stand tight.
      const double base = at.y() + m.ascent() + std::min(m.underlinePos(), 1.0);
      // At least one pixel thick.
      p.fillRect(QRectF(at.x(), base, size.width(), std::max(1.0, m.lineWidth())), c.fore);
    }
  }
}

}  // namespace yomi
