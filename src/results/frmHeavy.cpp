/*
 * Builds and runs the heavy-user dialog. The constructor lays out the header, cell and lap labels
 * in twips from fixed tables. showTable then copies a HeavyTable into those labels, finding each
 * column's array through a member pointer. The window moves from Opened to Loading to Loaded:
 * Command1_Click runs a stepwise HeavyLoad, lights one mark at each yield and lets events run.
 * Only after a completed load do digit keys, caught by keyPressEvent and by a filter on both
 * buttons, switch the comparison column. A close request during loading is held in m_closeAsked
 * and acted on at the next yield.
 */
#include "results/frmHeavy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/Level.h"
#include "common/Messages.h"
#include "main/MainMenu.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

// Layout in twips inside the table's picture box (cells are 210 high).
constexpr int kCellHeight = 210;
constexpr int kHeaderY = 240;

// One column of cells. Its labels are named name plus row for each row from firstRow to lastRow,
// and cells points at the HeavyTable array that showTable copies into them.
struct ColumnDef {
  const char* name;
  std::array<HeavyCell, 11> HeavyTable::*cells;
  int firstRow, lastRow;
  int x;       // rows 1..8
  int xOuter;  // rows 0, 9 and 10 (the percentage and place cells move left there)
  int width;
  bool fixedPitch;  // level, percentage and place cells
  bool bordered;
};

// lblPB and lblJunB have an xOuter equal to the x of lblPA and lblJunA. Those two columns only
// fill rows 1..8, so in rows 0, 9 and 10 the (b) cells take the (a) places; for example, lblPB0
// sits at 3015 rather than 4515.
const std::array<ColumnDef, 12> kColumns{{
    {"lblTime", &HeavyTable::lblTime, 0, 10, 690, 690, 630, false, true},
    {"lblLv", &HeavyTable::lblLv, 0, 10, 1545, 1545, 300, true, true},
    {"lblSpeed", &HeavyTable::lblSpeed, 0, 10, 2070, 2070, 630, false, true},
    {"lblRekidai", &HeavyTable::lblRekidai, 1, 8, 2760, 2760, 90, false, false},
    {"lblPA", &HeavyTable::lblPA, 1, 8, 3015, 3015, 600, true, true},
    {"lblPB", &HeavyTable::lblPB, 0, 10, 4515, 3015, 600, true, true},
    {"lblJunA", &HeavyTable::lblJunA, 1, 8, 3810, 3810, 450, true, true},
    {"lblJunB", &HeavyTable::lblJunB, 0, 10, 5310, 3810, 450, true, true},
    {"lblTimeB", &HeavyTable::lblTimeB, 0, 10, 6330, 6330, 630, false, true},
    {"lblLvB", &HeavyTable::lblLvB, 0, 10, 7185, 7185, 300, true, true},
    {"lblSpeedB", &HeavyTable::lblSpeedB, 0, 10, 7710, 7710, 630, false, true},
    {"lblJunC", &HeavyTable::lblJunC, 0, 8, 8550, 8550, 345, true, true},
}};

struct HeaderDef {
  const char* text;
  int x, width;
};
// The ninth header (index 8) spans the Best Record time and level columns: 6330 + 1155 = 7485,
// which is lblLvB's right edge. showTable replaces its text with the comparison header.
const std::array<HeaderDef, 11> kHeaders{{{"行", 180, 420},
                                          {"Time", 690, 630},
                                          {"Lv", 1545, 300},
                                          {"Speed", 2070, 630},
                                          {"％(a)", 3015, 600},
                                          {"順(a)", 3810, 450},
                                          {"％(b)", 4515, 600},
                                          {"順(b)", 5310, 450},
                                          {"Best Record", 6330, 1155},
                                          {"Speed", 7710, 630},
                                          {"順", 8550, 345}}};

// Function-local statics: each font is built on first use and then shared by every label that asks
// for it.
const QFont& windowFont() {
  static const QFont f = programFont(kFontPGothic, 9);
  return f;
}
const QFont& cellFont() {
  static const QFont f = programFont(kFontGothic, 9);
  return f;
}

// Right, and any value outside the three cases, falls through to right alignment.
Qt::Alignment alignmentOf(CellAlign a) {
  switch (a) {
    case CellAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case CellAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlign::Right: break;
  }
  return Qt::AlignRight | Qt::AlignVCenter;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(font);
  return l;
}

}  // namespace

frmHeavy::frmHeavy(QWidget* parent, const std::filesystem::path& programFolder, int kategoriNo,
                   const HeavySource& src, const Date& today)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_folder(programFolder),
      m_kategoriNo(kategoriNo),
      m_today(today),
      m_dayFiles(listFinishedDayFiles(historyFolder(programFolder))),
      m_table(heavyOpening(src)) {
  setObjectName(QStringLiteral("frmHeavy"));
  setFont(windowFont());
  setFixedSize(px(kHeavyClientWidth), px(kHeavyClientHeight));

  m_picture1 = new QFrame(this);
  m_picture1->setObjectName(QStringLiteral("Picture1"));
  m_picture1->setFrameShape(QFrame::Panel);
  m_picture1->setFrameShadow(QFrame::Sunken);
  placeTwips(m_picture1, 300, 300, 9255, 4575);

  for (size_t i = 0; i < kHeaders.size(); ++i) {
    QLabel* h = makeLabel(m_picture1, QStringLiteral("Label1_%1").arg(i), QString::fromUtf8(kHeaders[i].text),
                          windowFont());
    h->setAlignment(Qt::AlignCenter);
    placeTwips(h, kHeaders[i].x, kHeaderY, kHeaders[i].width, kCellHeight);
    m_headers[i] = h;
  }
  m_headers[8]->setToolTip(QStringLiteral("Press Number"));

  for (const ColumnDef& def : kColumns) {
    Column col{def.name, def.cells, {}};
    for (int row = def.firstRow; row <= def.lastRow; ++row) {
      QLabel* l = makeLabel(m_picture1, QString::fromLatin1(def.name) + QString::number(row), QString(),
                            def.fixedPitch ? cellFont() : windowFont());
      if (def.bordered) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setIndent(1);  // a framed label would indent by half an "x" and clip "428.57"
      }
      const int x = row >= 1 && row <= 8 ? def.x : def.xOuter;
      placeTwips(l, x, heavyRowY(row), def.width, kCellHeight);
      col.labels[static_cast<size_t>(row)] = l;
    }
    m_columns.push_back(col);
  }
  // lblLap 0..8 label rows 0..8. Entries 9 and 10 are each as tall as rows 9 and 10 together, one
  // at the left and one at 5880. Entries 11 and 12 sit at 4545 on rows 9 and 10 (r - 2).
  for (int r = 0; r <= 12; ++r) {
    QLabel* l = makeLabel(m_picture1, QStringLiteral("lblLap%1").arg(r), QString(), windowFont());
    if (r <= 8) placeTwips(l, 270, heavyRowY(r), 300, kCellHeight);
    else if (r <= 10) placeTwips(l, r == 9 ? 270 : 5880, heavyRowY(9), 300, heavyRowY(10) - heavyRowY(9) + kCellHeight);
    else placeTwips(l, 4545, heavyRowY(r - 2), 1200, kCellHeight);
    m_lblLap[static_cast<size_t>(r)] = l;
  }
  auto* line1 = new QFrame(m_picture1);
  line1->setObjectName(QStringLiteral("Line1"));
  line1->setFrameShape(QFrame::HLine);
  line1->setFrameShadow(QFrame::Plain);
  // Offset by 7 so that the 15-twip line is centred on y 3690.
  placeTwips(line1, 240, 3690 - 7, 8910 - 240, 15);

  m_command1 = new QPushButton(QStringLiteral("データ取得"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  placeTwips(m_command1, 330, 5040, 1335, 375);
  m_command2 = new QPushButton(QStringLiteral("閉じる"), this);
  m_command2->setObjectName(QStringLiteral("Command2"));
  placeTwips(m_command2, 8700, 5040, 975, 375);
  // The first 20 marks step 120 twips right from 1800, so mark 19 is at 4080; any later mark is
  // placed at 4200.
  for (int i = 0; i < kHeavyMarks; ++i) {
    auto* s = new QFrame(this);
    s->setObjectName(QStringLiteral("Shape1_%1").arg(i));
    s->setFrameShape(QFrame::Box);
    s->setAutoFillBackground(true);
    setBackColour(s, Qt::white);
    placeTwips(s, i < 20 ? 1800 + 120 * i : 4200, 5100, 105, 255);
    m_marks[static_cast<size_t>(i)] = s;
  }
  QLabel* lbl1 = makeLabel(this, QStringLiteral("lbl1"), QStringLiteral("打切り"), windowFont());
  placeTwips(lbl1, 4500, 5115, 600, 240);
  m_lblNo = makeLabel(this, QStringLiteral("lblNo"), QString(), cellFont());
  m_lblNo->setFrameShape(QFrame::Panel);
  m_lblNo->setFrameShadow(QFrame::Sunken);
  m_lblNo->setIndent(2);
  m_lblNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  placeTwips(m_lblNo, 5130, 5100, 900, 270);
  QLabel* lbl2 = makeLabel(this, QStringLiteral("lbl2"), QStringLiteral("回"), windowFont());
  placeTwips(lbl2, 6090, 5115, 300, 240);

  connect(m_command1, &QPushButton::clicked, this, &frmHeavy::Command1_Click);
  // Closing goes through the overridden reject, so it is refused while a load runs.
  connect(m_command2, &QPushButton::clicked, this, &frmHeavy::reject);
  // Both buttons are filtered so that digit keys reach comparisonKey even when a button holds the
  // focus and would otherwise take the key.
  m_command1->installEventFilter(this);
  m_command2->installEventFilter(this);
  // Shows the opening table built by heavyOpening, before any load.
  showTable();
}

void frmHeavy::openOver(QWidget* over, const std::filesystem::path& programFolder, int kategoriNo,
                        const HeavySource& src) {
  // A stack dialog: exec blocks until it closes, and the dialog is destroyed on return.
  frmHeavy w(over, programFolder, kategoriNo, src);
  const QRect o = over->frameGeometry();
  // Not shown yet, the window has no frame: take the detail window's.
  const QSize frame = w.size() + (o.size() - over->size());
  const WinRect r = placeCentred({double(o.left()), double(o.top()), double(o.width()), double(o.height())},
                                 frame.width(), frame.height());
  w.move(int(r.left), int(r.top));
  w.exec();
}

// Finds the label by object name; for example, ("lblTimeB", 3) looks up "lblTimeB3". A row the
// column never created, such as lblRekidai0, gives null.
QLabel* frmHeavy::cell(const char* name, int index) const {
  return findChild<QLabel*>(QString::fromLatin1(name) + QString::number(index));
}

void frmHeavy::showTable() {
  setWindowTitle(qs(m_table.caption));
  // Rows a column never created are null in its label array and are skipped here.
  auto apply = [this](QLabel* l, const HeavyCell& c) {
    if (!l) return;
    l->setText(qs(c.text));
    l->setAlignment(alignmentOf(c.align));
    l->setVisible(c.visible);
    QColor colour;
    // Two sentinel colour values take the current palette's window-text and shadow colours; any
    // other value is read as a BGR colour.
    if (c.colour == kSysWindowText) colour = palette().color(QPalette::WindowText);
    else if (c.colour == kSys3DDkShadow) colour = palette().color(QPalette::Shadow);
    else colour = bgr(static_cast<int32_t>(c.colour));
    setTextColour(l, colour);
  };
  for (Column& col : m_columns)
    for (size_t r = 0; r < col.labels.size(); ++r) apply(col.labels[r], (m_table.*col.cells)[r]);
  for (size_t r = 0; r < m_lblLap.size(); ++r) apply(m_lblLap[r], m_table.lblLap[r]);
  m_headers[8]->setText(qs(m_table.comparisonHeader));
  m_lblNo->setText(qs(m_table.lblNo));
}

void frmHeavy::Command1_Click() {
  // Only one load runs per window. During a load a second click is ignored, and after it the state
  // is Loaded while Command1 stays disabled.
  if (m_state != State::Opened) return;
  m_state = State::Loading;
  m_command1->setEnabled(false);
  m_command2->setEnabled(false);
  // Declared outside the busy scope so that the message box shows only after the cursor is
  // restored and the table is redrawn.
  std::string writeError;
  {
    BusyCursor busy;
    HeavyLoad load(m_folder, m_kategoriNo, m_today, m_dayFiles);
    // The load runs one step at a time; only a non-negative nextMark value marks a yield point.
    while (!load.done()) {
      const int mark = load.nextMark();
      if (mark >= 0) {
        if (m_yieldHook) m_yieldHook(mark);
        QApplication::processEvents();  // repaint; the close box may act here
        // Leaves before lighting the mark or running another step, so m_lists and writeError keep
        // their old values.
        if (m_closeAsked) break;
        setBackColour(m_marks[static_cast<size_t>(mark)], bgr(static_cast<int32_t>(kHeavyMarkLit)));
      }
      load.runNext();
    }
    if (!m_closeAsked) {
      m_lists = load.lists();
      writeError = load.writeError();
    }
  }
  if (m_closeAsked) {
    // The load stops between steps: the old cache stays, the window closes.
    m_state = State::Opened;
    QDialog::reject();
    return;
  }
  // Merges the loaded lists into the table; m_lists is kept so that later comparison keys can
  // reuse it.
  heavyApplyLoad(m_table, m_lists);
  showTable();
  m_state = State::Loaded;
  m_command2->setEnabled(true);
  m_command2->setFocus();
  if (!writeError.empty()) messageBox(this, qs(writeError));
}

void frmHeavy::reject() {
  if (m_state == State::Loading) return;  // "閉じる" is disabled while loading
  QDialog::reject();
}

// The close box during a load only sets m_closeAsked. Command1_Click sees the flag after its
// processEvents call and closes the window then.
void frmHeavy::closeEvent(QCloseEvent* e) {
  if (m_state == State::Loading) {
    m_closeAsked = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

bool frmHeavy::comparisonKey(QKeyEvent* e) {
  // Digit keys act only after a completed load and while lblNo has text.
  if (m_state != State::Loaded || m_table.lblNo.empty()) return false;
  const int key = e->key();
  if (key < Qt::Key_0 || key > Qt::Key_9) return false;
  // Main-row digits map to 48..57 and keypad digits to 96..105; for example, keypad 3 gives 3 + 96
  // = 99. hikakuKey decides which codes select a comparison, and an unmatched code passes the key
  // on.
  const int code = (key - Qt::Key_0) + ((e->modifiers() & Qt::KeypadModifier) ? 96 : 48);
  const auto k = hikakuKey(code);
  if (!k) return false;
  m_table.comparisonHeader = k->header;
  HikakuHyouji(m_table, m_lists, k->n);
  showTable();
  return true;
}

void frmHeavy::keyPressEvent(QKeyEvent* e) {
  if (comparisonKey(e)) return;
  QDialog::keyPressEvent(e);
}

bool frmHeavy::eventFilter(QObject* watched, QEvent* e) {
  // Key preview: the digit keys reach the window whichever button has the focus.
  if (e->type() == QEvent::KeyPress && comparisonKey(static_cast<QKeyEvent*>(e))) return true;
  return QDialog::eventFilter(watched, e);
}

}  // namespace yomi
