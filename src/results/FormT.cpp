/*
 * Builds the fixed-size top-15 ranking dialog: a category title bar, columns each drawn by one
 * cell grid, a strip of entries ending in a 'Possible' line, the point value and OK, all placed
 * from a twip layout made for the screen size. A TopTable model owns the data and the display
 * modes. F1, F2 and F3, or the three small buttons, switch a mode in the model and then redraw the
 * table or the strip from it. While the model sweeps, a 100 ms timer steps it and redraws the
 * ranked-in row. OK may pass the window to a detail-opening callback before accepting.
 */
#include "results/FormT.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/Level.h"
#include "main/UiCellGrid.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

// Qt key codes serve as the window's key numbers, so handleKey compares QKeyEvent::key() values
// and the buttons pass the same codes.
constexpr int kVkF1 = Qt::Key_F1, kVkF2 = Qt::Key_F2, kVkF3 = Qt::Key_F3;


// Point sizes of the layouts drawn at 96 dots per inch, as their twips are.
QFont fontAt(const std::string& family, double points, bool bold = false) {
  QFont f(qs(family));
  // Points become pixels at 96 dpi: 9 pt gives 9 * 4 / 3 = 12 px, and 10 pt gives 13.33 + 0.5,
  // truncated to 13 px.
  f.setPixelSize(static_cast<int>(points * 4 / 3 + 0.5));
  f.setBold(bold);
  return f;
}

// Every case centres vertically. The final return serves only a value outside the enumeration.
Qt::Alignment qtAlign(CellAlign a) {
  switch (a) {
    case CellAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft;
}

void bordered(QLabel* l) {
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setLineWidth(1);
}

}  // namespace

// The model and layout are built in the initializer list before any control. The buttons exist
// only after the build calls, so the connects must follow them.
FormT::FormT(QWidget* parent, const TimeTable& tableFile, const Options& o, std::function<void(FormT&)> openDetail)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_table(std::make_unique<TopTable>(tableFile, o.KategoriNo, o.TopFromMenu, o.RankInNo)),
      m_layout(topTableLayout(o.gamenSize, o.WakuW, o.WakuH)),
      m_options(o),
      m_openDetail(std::move(openDetail)) {
  setWindowTitle(QStringLiteral("ヨミウチミナモ"));
  setObjectName(QStringLiteral("FormT"));
  setFont(fontAt(kFontGothic, 9));
  buildTitleBar();
  buildColumns();
  buildStrip();
  buildPointAndOk();

  connect(m_command1, &QPushButton::clicked, this, &FormT::onOk);
  // Each small button runs its F key and hands the focus back to OK.
  connect(m_command2, &QPushButton::clicked, this, [this] { handleKey(kVkF1); m_command1->setFocus(); });
  connect(m_command3, &QPushButton::clicked, this, [this] { handleKey(kVkF2); m_command1->setFocus(); });
  connect(m_command4, &QPushButton::clicked, this, [this] { handleKey(kVkF3); m_command1->setFocus(); });
  // The window sees F1..F3 before the focused control does.
  for (QPushButton* b : {m_command1, m_command2, m_command3, m_command4}) b->installEventFilter(this);

  setFixedSize(px(m_layout.clientWidth), px(m_layout.clientHeight));
  showTable();
  showStrip();
  // The point value is set once; no key changes it.
  m_label12->setText(qs(m_table->pointValue()));

  // The step that returns false stops the timer, but its row is still redrawn.
  m_timer1 = new QTimer(this);
  m_timer1->setInterval(100);
  connect(m_timer1, &QTimer::timeout, this, [this] {
    // Runs only while the sweep does, so RankInNo is a shown row.
    if (!m_table->sweepStep()) m_timer1->stop();
    showRow(m_options.RankInNo);
  });
  // The timer runs only when the table opens in a sweep.
  if (m_table->sweeping()) m_timer1->start();
  m_command1->setFocus();
}

FormT::~FormT() = default;

// The category bar, title, name, F1 button and its caption are all direct children placed by twip
// rectangles.
void FormT::buildTitleBar() {
  const TopTableLayout& l = m_layout;
  const QColor white = bgr(kTopWhite);
  QLabel* bar0 = makeLabel("Label1_0", l.Label1_0, kFontGothic, 9);
  bordered(bar0);
  setBackColour(bar0, bgr(m_table->kategoriColour()));
  QLabel* title0 = makeLabel("Label4_0", l.Label4_0, kFontPGothic, l.title0Font, true);
  title0->setText(QStringLiteral("TOP 15  RANKING"));
  setTextColour(title0, white);
  QLabel* name0 = makeLabel("Label5_0", l.Label5_0, kFontGothic, l.name0Font, true);
  name0->setText(qs(m_table->kategoriName()));
  setTextColour(name0, white);
  m_command2 = new QPushButton(this);
  m_command2->setObjectName(QStringLiteral("Command2"));
  m_command2->setGeometry(pxRect(l.Command2));
  QLabel* f1 = makeLabel("Label13", l.Label13, kFontGothic, l.smallFont);
  f1->setText(QStringLiteral("[F1]"));
  setTextColour(f1, white);
}

// Each column is a sunken frame holding one grid of kTopShown rows, sized to the frame's contents
// rect, so its cell rectangles are relative to the frame. The name column uses the Gothic family
// and the rest P-Gothic; only the time column is bold. Rows start un-nudged, and showRow
// recomputes each top.
void FormT::buildColumns() {
  const TopTableLayout& l = m_layout;
  QLabel* label3 = makeLabel("Label3", l.Label3, kFontGothic, l.headerFont);
  bordered(label3);
  static constexpr const char* kHeaders[kTopColumns] = {"Rk", "Name etc.", "Time", "Lv", "1", "2", "3",
                                                        "4",  "5",         "6",    "7",  "8", "Ms", "Date"};
  for (int c = 0; c < kTopColumns; ++c) {
    const std::string name = "Label6_" + std::to_string(c);
    QLabel* h = makeLabel(name.c_str(), l.Label6[static_cast<size_t>(c)], kFontGothic, l.headerFont);
    h->setText(QString::fromUtf8(kHeaders[c]));
    h->setAlignment(Qt::AlignCenter);
    m_label6[static_cast<size_t>(c)] = h;

    auto* box = new QFrame(this);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(1);
    box->setGeometry(pxRect(l.box[static_cast<size_t>(c)]));
    m_boxes[static_cast<size_t>(c)] = box;
    auto* grid = new UiCellGrid(kTopShown, box);
    grid->setGeometry(box->contentsRect());
    grid->setFamily(qs(c == ColName ? kFontGothic : kFontPGothic));
    grid->setPointSize(static_cast<int>(l.cellFont));
    const TwipRect& c0 = l.cell0[static_cast<size_t>(c)];
    for (int r = 0; r < kTopShown; ++r) {
      grid->setRect(r, pxRect(c0.left, topCellTop(l, c, r, false), c0.width, c0.height));
      grid->setBold(r, c == ColTime);
    }
    m_columns[static_cast<size_t>(c)] = grid;
  }
}

// Label2 has one more entry than the strip: index kStripEntries is the fixed 'Possible' heading.
// The lblLap_ boxes are only bordered frames found by name, while the entry texts go into the
// lblLap10_ labels kept in m_lblLap10.
void FormT::buildStrip() {
  const TopTableLayout& l = m_layout;
  const QColor white = bgr(kTopWhite);
  QLabel* bar1 = makeLabel("Label1_1", l.Label1_1, kFontGothic, 9);
  bordered(bar1);
  setBackColour(bar1, bgr(m_table->kategoriColour()));
  m_command3 = new QPushButton(this);
  m_command3->setObjectName(QStringLiteral("Command3"));
  m_command3->setGeometry(pxRect(l.Command3));
  QLabel* f2 = makeLabel("Label14", l.Label14, kFontGothic, l.smallFont);
  f2->setText(QStringLiteral("[F2]"));
  setTextColour(f2, white);
  m_label4_1 = makeLabel("Label4_1", l.Label4_1, kFontPGothic, l.title1Font, true);
  setTextColour(m_label4_1, white);
  QLabel* name1 = makeLabel("Label5_1", l.Label5_1, kFontGothic, l.stripFont);
  name1->setText(qs(m_table->kategoriName()));
  setTextColour(name1, white);
  m_command4 = new QPushButton(this);
  m_command4->setObjectName(QStringLiteral("Command4"));
  m_command4->setGeometry(pxRect(l.Command4));
  m_label15 = makeLabel("Label15", l.Label15, kFontGothic, l.smallFont);
  m_label15->setText(QStringLiteral("[F3]"));
  setTextColour(m_label15, white);
  for (QPushButton* b : {m_command2, m_command3, m_command4}) b->setToolTip(QStringLiteral("表示切替"));

  QLabel* label7 = makeLabel("Label7", l.Label7, kFontGothic, l.smallFont);
  bordered(label7);
  for (int i = 0; i <= kStripEntries; ++i) {
    const std::string name = "Label2_" + std::to_string(i);
    QLabel* rank = makeLabel(name.c_str(), l.Label2[static_cast<size_t>(i)], kFontPGothic, l.smallFont);
    rank->setAlignment(Qt::AlignCenter);
    m_label2[static_cast<size_t>(i)] = rank;
  }
  m_label2[kStripEntries]->setText(QStringLiteral("Possible"));
  for (int i = 0; i < kStripEntries; ++i) {
    const std::string box = "lblLap_" + std::to_string(i);
    bordered(makeLabel(box.c_str(), l.lblLap[static_cast<size_t>(i)], kFontPGothic, l.stripFont));
    const std::string name = "lblLap10_" + std::to_string(i);
    m_lblLap10[static_cast<size_t>(i)] =
        makeLabel(name.c_str(), l.lblLap10[static_cast<size_t>(i)], kFontPGothic, l.stripFont);
  }
  bordered(makeLabel("Label8", l.Label8, kFontPGothic, l.stripFont));
  bordered(makeLabel("Label9", l.Label9, kFontPGothic, l.smallFont));
  m_label10 = makeLabel("Label10", l.Label10, kFontPGothic, l.stripFont);
  m_label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_label11 = makeLabel("Label11", l.Label11, kFontPGothic, l.stripFont);
  m_label11->setAlignment(Qt::AlignCenter);
  for (QLabel* p : {m_label10, m_label11}) setTextColour(p, bgr(kPossibleColour));
}

// Label12 is a child of Frame1, so its rectangle is relative to the group box. OK is the default
// button.
void FormT::buildPointAndOk() {
  const TopTableLayout& l = m_layout;
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(pxRect(l.Frame1));
  frame1->setFont(fontAt(kFontGothic, l.smallFont));
  m_label12 = new QLabel(frame1);
  m_label12->setObjectName(QStringLiteral("Label12"));
  m_label12->setGeometry(pxRect(l.Label12));
  m_label12->setFont(fontAt(kFontPGothic, l.pointFont));
  m_label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextColour(m_label12, bgr(kPointColour));
  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setGeometry(pxRect(l.Command1));
  m_command1->setFont(fontAt(kFontGothic, l.smallFont));
  m_command1->setDefault(true);
}

// Each label made here is a direct child of the dialog, named so label() can find it later.
QLabel* FormT::makeLabel(const char* name, const TwipRect& r, const char* font, double points, bool bold) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromUtf8(name));
  l->setGeometry(pxRect(r));
  l->setFont(fontAt(font, points, bold));
  return l;
}

// Searches children recursively by object name; null when no label has that name. Names use
// underscores, e.g. Label6_3.
QLabel* FormT::label(const char* objectName) const {
  return findChild<QLabel*>(QString::fromUtf8(objectName));
}

// Numbers 1..4 give the buttons; any other number gives null.
QPushButton* FormT::button(int n) const {
  switch (n) {
    case 1: return m_command1;
    case 2: return m_command2;
    case 3: return m_command3;
    case 4: return m_command4;
    default: return nullptr;
  }
}

// Rewrites one row in every column from the model: text, tip, colour, font, alignment, underline
// and top. kTopWindowText stands for the palette's text colour. The cell's horizontal alignment is
// kept but the vertical is forced to top, and the top comes from topCellTop with the cell's nudged
// flag.
void FormT::showRow(int r) {
  const QColor windowText = palette().color(QPalette::WindowText);
  for (int c = 0; c < kTopColumns; ++c) {
    const TopCell& cell = m_table->cell(r, c);
    UiCellGrid* g = m_columns[static_cast<size_t>(c)];
    g->setText(r, qs(cell.text));
    g->setToolTip(r, qs(cell.toolTip));
    g->setFore(r, cell.colour == kTopWindowText ? windowText : bgr(cell.colour));
    g->setCellFamily(r, qs(cell.font));
    g->setAlign(r, (qtAlign(cell.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    g->setUnderline(r, cell.underline);
    const TwipRect& c0 = m_layout.cell0[static_cast<size_t>(c)];
    g->setRect(r, pxRect(c0.left, topCellTop(m_layout, c, r, cell.nudged), c0.width, c0.height));
  }
}

// The time column's header is read from the model on each full redraw, so it follows what F1
// switched.
void FormT::showTable() {
  for (int r = 0; r < kTopShown; ++r) showRow(r);
  m_label6[ColTime]->setText(qs(m_table->timeHeader()));
}

// F3's button and caption are shown only when the model allows the levels key.
void FormT::showStrip() {
  const TopTable& t = *m_table;
  m_label4_1->setText(QString::fromUtf8(t.listCaption()));
  m_command4->setVisible(t.levelsKeyShown());
  m_label15->setVisible(t.levelsKeyShown());
  for (int i = 0; i < kStripEntries; ++i) {
    const StripEntry& e = t.entry(i);
    QLabel* l = m_lblLap10[static_cast<size_t>(i)];
    l->setText(qs(e.text));
    setTextColour(l, bgr(e.colour));
    l->setFont(fontAt(e.font, m_layout.stripFont));
    l->setAlignment(qtAlign(e.align));
    m_label2[static_cast<size_t>(i)]->setText(qs(t.entryRank(i)));
  }
  m_label10->setText(qs(t.possibleText()));
  m_label11->setText(qs(t.possibleLevel()));
  m_label11->setFont(fontAt(t.possibleFont(), m_layout.stripFont));
}

// Returns whether the key was F1..F3, so the filter and keyPressEvent can consume it. Each key
// changes the model first and then redraws only what it affects: F1 the table, F2 and F3 the
// strip.
bool FormT::handleKey(int key) {
  switch (key) {
    case kVkF1:
      m_table->TimeSpeedKirikae();
      showTable();
      return true;
    case kVkF2:
      m_table->Top10Kirikae();
      showStrip();
      return true;
    case kVkF3:
      m_table->levelsKey();
      showStrip();
      return true;
    default:
      return false;
  }
}

// Installed on the four buttons only. An F key pressed while a button has focus is consumed here;
// other keys go on as usual.
bool FormT::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key())) return true;
  return QDialog::eventFilter(watched, event);
}

void FormT::keyPressEvent(QKeyEvent* event) {
  if (handleKey(event->key())) return;
  QDialog::keyPressEvent(event);
}

// The callback runs before accept(), so the table closes only after it returns. With no callback,
// or when the model declines, OK just closes.
void FormT::onOk() {
  if (m_table->okOpensDetail(m_options.ShousaiNashi) && m_openDetail) m_openDetail(*this);
  accept();
}

}  // namespace yomi
