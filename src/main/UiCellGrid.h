#pragma once
// A control array painted by one widget: hundreds of small text cells (the
// keystroke grid, the display text, the strip letters, the lamps) with
// per-cell text, colours, weight, underline, font, alignment, rectangle and
// tool tip. A change repaints only the cells it touches.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

namespace yomi {

class UiCellGrid : public QWidget {
  Q_OBJECT

 public:
  struct Cell {
    QRect rect;             // pixels, in this widget
    QString text;
    QColor fore = Qt::black;
    QColor back;            // invalid: transparent
    bool bold = false;
    bool underline = false;
    bool visible = true;
    bool border = false;
    Qt::Alignment align = Qt::AlignCenter;
    int pixelSize = 0;      // 0: the grid's size
    QString family;         // empty: the grid's family
    QString toolTip;        // shown while the pointer rests on the cell
    // Laid-out text and the font it is drawn in (fitted to the cell), kept
    // until the text, the font or the cell's rectangle changes (laying Japanese
    // text out is the dearest part of a repaint). Made when first drawn: an
    // empty QStaticText allocates, and most cells are never drawn.
    std::optional<QStaticText> laidOut;
    size_t laidOutFont = 0;
    double laidOutDy = 0;  // pixels the text is moved down to keep its ink in the cell
    bool laidOutValid = false;
  };

  // A text to lay out before it is shown: with this size (points, 0: the
  // grid's), weight and alignment.
  struct Ahead {
    QString text;
    int points = 0;
    bool bold = false;
    Qt::Alignment align = Qt::AlignCenter;
  };

  UiCellGrid(int count, QWidget* parent);

  int count() const { return static_cast<int>(m_cells.size()); }
  const Cell& cell(int i) const { return m_cells[static_cast<size_t>(i)]; }

  void setFamily(const QString& family);
  // Font size in points of the layout tables; drawn at 96 dots per inch, as
  // the twips of the tables are (15 twips a pixel).
  void setPointSize(int points);
  // The same for fractional sizes (11.25 pt), to the nearest pixel.
  void setPointSizeF(double points);
  void setCellPointSize(int i, int points);  // 0: back to the grid's size

  void setRect(int i, const QRect& r);
  void setText(int i, const QString& text);
  void setFore(int i, const QColor& c);
  void setBack(int i, const QColor& c);
  void setBold(int i, bool bold);
  void setCellVisible(int i, bool visible);
  void setBorder(int i, bool border);
  void setAlign(int i, Qt::Alignment a);
  void setUnderline(int i, bool underline);
  void setCellFamily(int i, const QString& family);  // empty: back to the grid's family
  // A grid lets mouse events through to what lies beneath it until one of
  // its cells gets a tool tip.
  void setToolTip(int i, const QString& text);

  // Lays the texts out as cell `like` (its rectangle, family and underline)
  // would show them and renders their glyphs once off screen, so that a cell
  // that shows one of them later costs neither text layout nor glyph
  // rendering. For work that can be done before a run rather than on a key.
  void prepareAhead(const std::vector<Ahead>& texts, int like);

  // The visible cell under a point of this widget; -1 for none.
  int cellAt(const QPoint& p) const;

  // While one lives, the grid's changes are repainted together when it ends,
  // as one rectangle round every cell they touched: for changes to a row of
  // neighbouring cells (the strip's letters, all of them on a key), where one
  // repaint request costs far less than one per cell and paints the same.
  class UpdateBatch {
   public:
    explicit UpdateBatch(UiCellGrid& grid) : m_grid(grid) { ++m_grid.m_batches; }
    ~UpdateBatch();
    UpdateBatch(const UpdateBatch&) = delete;
    UpdateBatch& operator=(const UpdateBatch&) = delete;

   private:
    UiCellGrid& m_grid;
  };

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Cell& at(int i) { return m_cells[static_cast<size_t>(i)]; }
  void touch(int i);
  // Fonts by (family, pixel size, bold, underline, stretch), built once; the
  // index into m_fonts and m_layouts.
  struct FontKey {
    QString family;
    int pixelSize = 0;
    bool bold = false, underline = false;
    int stretch = 100;
    bool operator==(const FontKey&) const = default;
  };
  size_t fontIndex(const FontKey& key);
  FontKey fontKey(const Cell& c) const;
  // The font cell `c` draws `text` in (its own, fitted to the part of the
  // cell inside the grid) and how far down it moves it.
  std::pair<size_t, double> cellFont(const Cell& c, const QString& text);
  // The text laid out in font `font`, from m_layouts or laid out now.
  const QStaticText& layout(const QString& text, size_t font);
  // Where laid-out text of `size` starts in `rect` with `align`.
  static QPointF textOrigin(const QRect& rect, Qt::Alignment align, const QSizeF& size);

  std::vector<Cell> m_cells;
  int m_batches = 0;     // open UpdateBatch objects
  QRect m_batchedRect;   // what they will repaint
  QString m_family;
  int m_pixelSize = 15;
  std::vector<std::pair<FontKey, QFont>> m_fonts;
  // Laid-out texts per font (the cells show few distinct texts, and the strip
  // shows the same ones again one cell further on).
  std::vector<QHash<QString, QStaticText>> m_layouts;
  // The fitted font and shift of a text per font and size of the part of a
  // cell shown (the strip's letters move one cell on with every key: no
  // text is measured twice).
  struct FitKey {
    QString text;
    int width, height;
    Qt::Alignment align;
    bool operator==(const FitKey&) const = default;
    friend size_t qHash(const FitKey& k, size_t seed = 0) noexcept {
      return qHashMulti(seed, k.text, k.width, k.height, k.align.toInt());
    }
  };
  struct Fitted {
    size_t font;
    double dy;
  };
  std::vector<QHash<FitKey, Fitted>> m_fits;
};

// Points of the layout tables to pixels at 96 dots per inch.
inline int pointsToPixels(int points) { return (points * 4 + 1) / 3; }

}  // namespace yomi
