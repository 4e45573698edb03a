/*
 * Builds the practice record window from a twip layout scaled for the screen size, then fills it
 * from the past table loaded once. The order matters: every label and button exists before the
 * record is read and shown, and the key filter is installed after that so every child gets it.
 * JissekiHyouji redraws the kRirekiRows rows from m_state and KuriButtonSettei enables the paging
 * buttons. Both the buttons and F1..F4 go through page, which steps m_state with rirekiPaging and
 * then calls those two.
 */
#include "stats/frmRireki.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "common/FolderList.h"
#include "common/Level.h"
#include "common/Writable.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

constexpr const char* kWindowFont = kFontGothic;

// The picture of paging button b (0 oldest .. 3 newest) for a picture set
// (0 size 1, 1 sizes 2-3, 2 size 4, 3 size 5): triangles pointing to the
// past (left) or the present (right), with a bar at the far ends.
QIcon pagingPicture(int b, int set) {
  // Icon height per picture set, smaller for the larger sizes; the width is half again the height,
  // so set 0 gives a 30 x 20 pixmap.
  static constexpr int kSide[4] = {20, 16, 14, 12};
  const int h = kSide[set];
  const int w = h * 3 / 2;
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x20, 0x60));
  const bool left = b < 2;
  const bool end = b == 0 || b == 3;
  const double tw = h * 0.5;  // triangle width
  const double bar = end ? h * 0.16 : 0;
  const int triangles = end ? 2 : 1;
  // The drawing is centred horizontally: for set 0 an end button has a bar of 3.2 and two
  // triangles of 10, total 23.2, so x starts at 3.4.
  const double total = bar + tw * triangles;
  double x = (w - total) / 2;
  // Each triangle spans 15% to 85% of the height, with its tip at mid-height on the side it points
  // to.
  auto triangle = [&](double x0) {
    QPainterPath path;
    if (left) {
      path.moveTo(x0 + tw, h * 0.15);
      path.lineTo(x0, h * 0.5);
      path.lineTo(x0 + tw, h * 0.85);
    } else {
      path.moveTo(x0, h * 0.15);
      path.lineTo(x0 + tw, h * 0.5);
      path.lineTo(x0, h * 0.85);
    }
    path.closeSubpath();
    p.drawPath(path);
  };
  // At the oldest end the bar comes before the triangles; at the newest end it is drawn after
  // them.
  if (left && end) {
    p.drawRect(QRectF(x, h * 0.15, bar, h * 0.7));
    x += bar;
  }
  for (int t = 0; t < triangles; ++t) triangle(x + tw * t);
  if (!left && end) p.drawRect(QRectF(x + tw * triangles, h * 0.15, bar, h * 0.7));
  p.end();
  return QIcon(pm);
}


// A sunken box outline at the layout rectangle; the caller keeps no pointer and the dialog owns it
// as its parent.
QFrame* frame(QWidget* parent, const ControlLayout& c) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Box);
  f->setFrameShadow(QFrame::Sunken);
  f->setGeometry(pxRect(c.rect));
  return f;
}

// The sunken panel used for counts and totals, with its background filled and its text indented
// two pixels.
void makeBox(QLabel* l) {
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAutoFillBackground(true);
  l->setMargin(0);
  l->setIndent(2);
}

// The boxes of the runs of each category.
constexpr const char* kSumNames[4] = {"Label11", "Label13", "Label14", "Label15"};

}  // namespace

// A zero font size keeps the window font and a zero colour keeps the palette's text colour;
// vertical centring is always added to the caller's horizontal alignment.
QLabel* frmRireki::makeLabel(const ControlLayout& c, const char* family, const QString& name, Qt::Alignment align) {
  auto* l = new QLabel(qs(c.text), this);
  l->setObjectName(name);
  l->setGeometry(pxRect(c.rect));
  if (c.fontSize > 0) l->setFont(programFont(family, c.fontSize, c.bold));
  l->setAlignment(align | Qt::AlignVCenter);
  if (c.colour != 0) setTextColour(l, bgr(c.colour));
  return l;
}

frmRireki::frmRireki(QWidget* parent, const std::filesystem::path& programFolder, int gamenSize, int WakuW, int WakuH)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_layout(rirekiLayout(gamenSize, WakuW, WakuH)) {
  setWindowTitle(QStringLiteral("ヨミウチミナモ　　練習実績"));
  setObjectName(QStringLiteral("frmRireki"));
  // The 9-point base is scaled by gamenSize, so labels without their own size follow the screen
  // size too.
  setFont(programFont(kWindowFont, scaledFontSize(9, m_layout.gamenSize)));
  setFixedSize(px(m_layout.clientWidth), px(m_layout.clientHeight));
  // Controls come first: the record display below looks them up and writes into them.
  buildHeader();
  buildRows();
  buildTotals();
  buildButtons();

  // The record: a missing file is made empty, as opening it for writing does.
  const std::filesystem::path file = findFileNoCase(programFolder, PastFileName);
  (void)ensureRecordFile(file);  // not made: it reads as empty all the same
  // The whole table is read here once; paging afterwards works only from m_past.
  m_past = loadPastTable(programFolder);
  m_state = rirekiStart(m_past);
  // Fills the rows from record position 0, page 1, then enables only the paging buttons that can
  // move from there.
  JissekiHyouji(0);
  KuriButtonSettei();
  const RirekiTotals totals = rirekiTotals(m_past);
  // The totals are computed once here; paging never changes them.
  label(QStringLiteral("Label12"))->setText(QString::number(totals.days));
  for (size_t c = 0; c < 4; ++c) label(QString::fromLatin1(kSumNames[c]))->setText(QString::number(totals.runs[c]));
  label(QStringLiteral("Label2"))->setText(QString::number(totals.all));
  // The page count goes right of the slash; JissekiHyouji writes the current page to the left of
  // it.
  m_bunshi[1]->setText(QString::number(rirekiPageCount(m_state.SaigoNo)));

  // The window sees every key before its controls.
  installEventFilter(this);
  // Installed only after every control is built: a child made later would not pass its keys
  // through eventFilter.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // Focus starts on OK so Space closes the window at once.
  m_ok->setFocus();
}

// Header blocks, then the captions over them, then the frames.
void frmRireki::buildHeader() {
  const RirekiLayout& l = m_layout;
  auto* head = makeLabel(l.dateHeader, kWindowFont, QStringLiteral("Label3_0"), Qt::AlignCenter);
  setBackColour(head, bgr(l.dateHeader.colour));
  // The category headers Label3_1..Label3_4 take their background colour from the layout, as the
  // date header does.
  for (size_t c = 0; c < 4; ++c) {
    auto* h = makeLabel(l.catHeader[c], kWindowFont, QStringLiteral("Label3_%1").arg(c + 1), Qt::AlignCenter);
    setBackColour(h, bgr(l.catHeader[c].colour));
  }
  makeLabel(l.dateCaption, kFontPGothic, QStringLiteral("Label9_4"), Qt::AlignCenter);
  for (size_t c = 0; c < 4; ++c) {
    makeLabel(l.catName[c], kFontGothic, QStringLiteral("lblCategory%1").arg(c), Qt::AlignCenter);
    // Three captions per category, stored flat in colCaption at c*3+k; the first of each is
    // right-aligned over the time column.
    for (size_t k = 0; k < 3; ++k)
      makeLabel(l.colCaption[c * 3 + k], kWindowFont, QStringLiteral("lblCaption%1_%2").arg(c).arg(k),
                k == 0 ? Qt::AlignRight : Qt::AlignCenter);
  }
  frame(this, l.dateFrame);
  for (const ControlLayout& f : l.catFrame) frame(this, f);
  frame(this, l.dayFrame);
  for (const ControlLayout& f : l.sumFrame) frame(this, f);
}

void frmRireki::buildRows() {
  const RirekiLayout& l = m_layout;
  // Each row copies the row-0 controls and shifts them down by rowPitch*i, e.g. a pitch of 300
  // twips puts row 2 600 twips lower; m_layout itself stays at row 0.
  for (int i = 0; i < kRirekiRows; ++i) {
    const int dy = l.rowPitch * i;
    ControlLayout d = l.date;
    d.rect.top += dy;
    m_date[static_cast<size_t>(i)] = makeLabel(d, kFontPGothic, QStringLiteral("lblDate%1").arg(i), Qt::AlignCenter);
    for (size_t c = 0; c < 4; ++c) {
      ControlLayout t = l.time[c], v = l.level[c], n = l.count[c];
      t.rect.top += dy;
      v.rect.top += dy;
      n.rect.top += dy;
      m_time[c][static_cast<size_t>(i)] =
          makeLabel(t, kFontPGothic, QStringLiteral("lblTime%1_%2").arg(c).arg(i), Qt::AlignRight);
      m_level[c][static_cast<size_t>(i)] =
          makeLabel(v, kFontPGothic, QStringLiteral("lblLebel%1_%2").arg(c).arg(i), Qt::AlignCenter);
      // The count cell is the only per-row control drawn as a sunken box.
      QLabel* box = makeLabel(n, kFontPGothic, QStringLiteral("lblHoshi%1_%2").arg(c).arg(i), Qt::AlignRight);
      makeBox(box);
      m_count[c][static_cast<size_t>(i)] = box;
    }
  }
}

// The days, the runs of each category and of all, and the page count.
void frmRireki::buildTotals() {
  const RirekiLayout& l = m_layout;
  makeLabel(l.dayCaption, kWindowFont, QStringLiteral("Label10_0"), Qt::AlignLeft);
  QLabel* dayBox = makeLabel(l.dayBox, kFontPGothic, QStringLiteral("Label12"), Qt::AlignRight);
  makeBox(dayBox);
  for (size_t c = 0; c < 4; ++c) {
    makeLabel(l.sumCaption[c], kWindowFont, QStringLiteral("Label10_%1").arg(c + 1), Qt::AlignLeft);
    makeBox(makeLabel(l.sumBox[c], kFontPGothic, QString::fromLatin1(kSumNames[c]), Qt::AlignRight));
  }
  makeLabel(l.allCaption, kWindowFont, QStringLiteral("Label1"), Qt::AlignLeft);
  QLabel* all = makeLabel(l.allBox, kFontPGothic, QStringLiteral("Label2"), Qt::AlignRight);
  makeBox(all);
  // m_bunshi[0] holds the current page and m_bunshi[1] the page count.
  m_bunshi[0] = makeLabel(l.pageBox[0], kFontPGothic, QStringLiteral("lblBunshi0"), Qt::AlignRight);
  makeLabel(l.pageSlash, kFontPGothic, QStringLiteral("Label17"), Qt::AlignCenter);
  m_bunshi[1] = makeLabel(l.pageBox[1], kFontPGothic, QStringLiteral("lblBunshi1"), Qt::AlignRight);
}

void frmRireki::buildButtons() {
  const RirekiLayout& l = m_layout;
  // Button b sends RirekiPage b when clicked, the same value F1+b sends, so the button order and
  // the enum order must match.
  for (int b = 0; b < 4; ++b) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("cmdKuri%1").arg(b));
    button->setGeometry(pxRect(l.cmdKuri[static_cast<size_t>(b)].rect));
    const QIcon icon = pagingPicture(b, l.pictureSet);
    button->setIcon(icon);
    // The icon holds a single pixmap, so its icon size is that pixmap's own size.
    button->setIconSize(icon.availableSizes().value(0));
    button->setToolTip(QString::fromUtf8(rirekiTooltip(b)));
    // Not auto-default, so Enter on a focused paging button does not click it.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, b] { page(static_cast<RirekiPage>(b)); });
    m_cmdKuri[static_cast<size_t>(b)] = button;
  }
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("Command1"));
  m_ok->setGeometry(pxRect(l.ok.rect));
  m_ok->setFont(programFont(kWindowFont, l.ok.fontSize));
  m_ok->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Looks a label up by object name; a name the build methods did not make gives null.
QLabel* frmRireki::label(const QString& objectName) const { return findChild<QLabel*>(objectName); }

// Each row's texts, colours, level font and count visibility come from rirekiRow for record
// position start plus the row index; this method only copies them into the fixed labels.
void frmRireki::JissekiHyouji(int start) {
  for (int i = 0; i < kRirekiRows; ++i) {
    const RirekiRow row = rirekiRow(m_past, m_state, start, i, m_layout.gamenSize);
    const size_t r = static_cast<size_t>(i);
    m_date[r]->setText(qs(row.date));
    for (size_t c = 0; c < 4; ++c) {
      const RirekiCell& cell = row.cells[c];
      QLabel* t = m_time[c][r];
      t->setText(qs(cell.timeText));
      // The alignment is reset per cell because rirekiRow can centre one time and right-align
      // another.
      t->setAlignment((cell.timeCentred ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
      setTextColour(t, bgr(cell.timeColour));
      QLabel* v = m_level[c][r];
      v->setText(qs(cell.levelText));
      v->setFont(programFont(cell.levelFont.c_str(), m_layout.level[c].fontSize));
      // The level label is placed again each time at the row's top plus the cell's drop, so a drop
      // from the previous page is not carried over.
      v->move(v->x(), px(m_layout.rowTop(i) + cell.levelDrop));
      QLabel* n = m_count[c][r];
      n->setText(qs(cell.countText));
      n->setVisible(cell.countShown);
    }
  }
  m_bunshi[0]->setText(QString::number(m_state.page));
}

void frmRireki::KuriButtonSettei() {
  const std::array<bool, 4> on = rirekiButtonsEnabled(m_state);
  for (size_t b = 0; b < 4; ++b) m_cmdKuri[b]->setEnabled(on[b]);
}

void frmRireki::page(RirekiPage cmd) {
  // An empty result means the command cannot move from here; the display is then left as it is.
  const std::optional<RirekiState> next = rirekiPaging(m_state, cmd);
  if (!next) return;
  m_state = *next;
  // The new state's KuriNo is the first record position of the page to show.
  JissekiHyouji(m_state.KuriNo);
  KuriButtonSettei();
  m_ok->setFocus();
}

bool frmRireki::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // F1..F4 become RirekiPage 0..3 like the four buttons, and are consumed so no control also
    // sees them.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F4) {
      page(static_cast<RirekiPage>(key - Qt::Key_F1));
      return true;
    }
    // Any other key first refreshes the button states and moves the focus to OK; the key itself
    // then goes on to the control it was sent to.
    KuriButtonSettei();
    m_ok->setFocus();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace yomi
