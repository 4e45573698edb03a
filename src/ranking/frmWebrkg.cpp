/*
 * Runs the ranking window, a Qt dialog whose widgets mirror a RankingView. The constructor shows a
 * frmLoad centred on the main window, parses the ranking bytes into the view, builds the widgets
 * and fills both lists while the loading squares advance. Each click or handled key goes to the
 * view and is followed by refresh, which copies the view's selections, panel texts and markers
 * into the widgets with m_syncing set so that the signals those changes raise are ignored; a
 * changed category makes refresh refill List2 first. One event filter, on the window and its
 * inputs, sends mouse moves over Picture1 to the level tip and key presses to RankingView::key.
 */
#include "ranking/frmWebrkg.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "common/DateTime.h"
#include "common/FolderList.h"
#include "platform/Keys.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/TextListView.h"
#include "platform/Widgets.h"
#include "ranking/RankingMemo.h"
#include "ranking/frmLoad.h"

namespace yomi {

namespace {

// Layout of the window, twips in the client area (the window is never scaled).
// The lists are wide enough for a user item (40 half-width cells at 9 pt).
constexpr int kListTop = 330, kListHeight = 2640, kListWidth = 3870;
constexpr int kList1Left = 60, kList2Left = 3990;
// Each panel block is 540 twips tall: a 225-twip header, a 270-twip white row and a 45-twip gap.
constexpr int kPanelLeft = 7920, kPanelWidth = 1770, kPanelPitch = 540;
constexpr int kOptionsTop = 3030, kOptionsHeight = 600;
constexpr int kPicture1Top = 3720, kPicture1Height = 1140, kPicture1Width = 9630;
// Colours here are 0xBBGGRR, turned into a QColor by bgr.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kOverallHeader = 0x404040;

// Panel block 0 is the overall one; blocks 1..4 belong to categories 0..3.
const char* const kPanelCaptions[5] = {"総  合", "基本常用", "カタカナ", "漢  字", "慣用こと"};
const char* const kOption1Captions[4] = {"基本常用語(&1)", "カタカナ語(&2)", "漢字(&3)", "慣用句・ことわざ(&4)"};

QLabel* label(QWidget* parent, const QString& text, const char* name, int l, int t, int w, int h) {
  QLabel* x = new QLabel(text, parent);
  x->setObjectName(QString::fromUtf8(name));
  x->setGeometry(pxRect(l, t, w, h));
  return x;
}

// Bars 0..20 are black, 21..30 blue and 31..38 red in 0xBBGGRR, following the caption groups up to
// SJ - SA, SS - XB and XA -.
int32_t barColour(int bar) { return bar <= 20 ? 0x000000 : bar <= 30 ? 0xFF0000 : 0x0000FF; }

// The -1 of the button text becomes the palette's ButtonText colour.
QColor panelColour(PanelColour c, const QPalette& p) {
  const int32_t v = panelColourValue(c);
  return v < 0 ? p.color(QPalette::ButtonText) : bgr(v);
}

// A header bar with white captions.
QLabel* headerBar(QWidget* parent, const char* name, bool overall, int left, int32_t colour, QLabel** caption) {
  // A 270-twip bar above the list with column captions at 60, 780 and 1800; the label at 2640 is
  // handed back to hold the list's name.
  QLabel* bar = label(parent, QString(), name, left, 60, kListWidth, 270);
  setBackColour(bar, bgr(colour));
  const std::pair<const char*, int> texts[] = {{"順位", 60}, {overall ? "ポイント" : "タイム", 780}, {"名前", 1800}};
  for (auto [t, x] : texts) setTextColour(label(bar, QString::fromUtf8(t), "", x, 30, 900, 210), bgr(kWhite));
  *caption = label(bar, QString(), overall ? "Label3_0" : "Label3_7", 2640, 30, 1200, 210);
  setTextColour(*caption, bgr(kWhite));
  return bar;
}

}  // namespace

frmWebrkg::frmWebrkg(QWidget* parent, const Options& o, const std::string& rankingBytes, const UserValues& user)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_o(o) {
  setObjectName(QStringLiteral("frmWebrkg"));
  // The loading display lives on the stack for the constructor only, centred on the main window's
  // frame.
  frmLoad load(parent);
  load.move(o.mainFrame.x() + (o.mainFrame.width() - load.width()) / 2,
            o.mainFrame.y() + (o.mainFrame.height() - load.height()) / 2);
  load.show();
  // Lets the display paint before the parse, with no user input handled meanwhile.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  m_view = std::make_unique<RankingView>(parseRanking(rankingBytes, user), user, o.kategoriNo);
  setWindowTitle(qs(rankingCaption(m_view->data())));
  buildWidgets();
  fillList1(&load);
  // Square 10 is painted 0xC00000 between the two fills; fillList2 clears all squares at its end.
  load.setSquare(10, 0xC00000);
  fillList2(&load);
  // Pushes the selections the view made while it was built into the new widgets.
  refresh();
  load.close();
  setFixedSize(px(kClientWidth), px(kClientHeight));
  m_list1->setFocus();
}

// The lists show the view's texts: they let go of them before the view goes.
frmWebrkg::~frmWebrkg() {
  // m_view is destroyed before the QDialog base deletes the child lists, so they drop their
  // row-text callbacks, which hold the view's raw pointer, here.
  m_list1->clear();
  m_list2->clear();
}

void frmWebrkg::buildWidgets() {
  setFont(programFont("ＭＳ Ｐゴシック", 9));
  setMouseTracking(true);
  installEventFilter(this);
  QLabel* caption0 = nullptr;
  // List1's header keeps a fixed caption; List2's header and caption are kept for fillList2 to
  // recolour and retitle per category.
  headerBar(this, "Label2_0", true, kList1Left, kOverallHeader, &caption0);
  caption0->setText(QStringLiteral("（総  合）"));
  m_label2_1 = headerBar(this, "Label2_1", false, kList2Left, categoryColour(0), &m_label3_7);
  buildLists();
  buildOptions();
  buildPositionPanel();

  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setGeometry(pxRect(kPanelLeft + 300, kOptionsTop + 90, kPanelWidth - 300, 420));
  m_command1->setAutoDefault(false);
  // Keys pressed while the button has focus also go to RankingView::key.
  m_command1->installEventFilter(this);
  connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);

  // It reads the view's overall histogram, so the view must exist before buildWidgets runs.
  buildHistograms();
}

void frmWebrkg::buildLists() {
  // The refill display lies under List2; the list covers it.
  m_refillCaption = label(this, QStringLiteral("Now Loading ...."), "Label1_5", kList2Left + 360, kListTop + 600,
                          2400, 360);
  m_refillCaption->setFont(programFont("ＭＳ Ｐゴシック", 12, true));
  for (int i = 0; i < 20; ++i) {
    QFrame* s = new QFrame(this);
    s->setFrameShape(QFrame::Box);
    // Same size and pitch as the loading display's squares.
    s->setGeometry(pxRect(kList2Left + 360 + 120 * i, kListTop + 1200, 105, 255));
    s->setAutoFillBackground(true);
    m_refillSquares[static_cast<size_t>(i)] = s;
  }

  const QFont listFont = programFont("ＭＳ ゴシック", 9);
  // Key presses in either list go to RankingView::key through the filter.
  for (TextListView** l : {&m_list1, &m_list2}) {
    *l = new TextListView(this);
    (*l)->setFont(listFont);
    (*l)->setTextElideMode(Qt::ElideNone);
    (*l)->installEventFilter(this);
  }
  m_list1->setObjectName(QStringLiteral("List1"));
  m_list2->setObjectName(QStringLiteral("List2"));
  m_list1->setGeometry(pxRect(kList1Left, kListTop, kListWidth, kListHeight));
  m_list2->setGeometry(pxRect(kList2Left, kListTop, kListWidth, kListHeight));
  connect(m_list1, &TextListView::currentRowChanged, this, [this](int row) {
    // Row changes made by refresh or fillList2 (m_syncing) and the -1 of a cleared list are not
    // clicks.
    if (m_syncing || row < 0) return;
    m_view->clickList1(row);
    refresh();
  });
  connect(m_list2, &TextListView::currentRowChanged, this, [this](int row) {
    if (m_syncing || row < 0) return;
    m_view->clickList2(row);
    refresh();
  });
}

// Options: position (Frame2) under List1, category (Frame1) under List2.
void frmWebrkg::buildOptions() {
  m_frame2 = new QFrame(this);
  m_frame2->setObjectName(QStringLiteral("Frame2"));
  m_frame2->setFrameShape(QFrame::StyledPanel);
  m_frame2->setGeometry(pxRect(kList1Left, kOptionsTop, kListWidth, kOptionsHeight));
  m_frame1 = new QFrame(this);
  m_frame1->setObjectName(QStringLiteral("Frame1"));
  m_frame1->setFrameShape(QFrame::StyledPanel);
  m_frame1->setGeometry(pxRect(kList2Left, kOptionsTop, kListWidth, kOptionsHeight));
  const char* const option2Captions[2] = {"現在の位置(C)", "到達可能位置(P)"};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* b = new QRadioButton(QString::fromUtf8(option2Captions[i]), m_frame2);
    b->setObjectName(QStringLiteral("Option2_%1").arg(i));
    // Not auto-exclusive: refresh sets each button's check from the view after every click, so the
    // view alone decides which one is on.
    b->setAutoExclusive(false);
    b->setGeometry(pxRect(120 + 1860 * i, 150, 1800, 300));
    b->installEventFilter(this);
    connect(b, &QRadioButton::clicked, this, [this, i] {
      if (m_syncing) return;
      m_view->clickOption2(i);
      refresh();
    });
    m_option2[static_cast<size_t>(i)] = b;
  }
  for (int k = 0; k < 4; ++k) {
    QRadioButton* b = new QRadioButton(QString::fromUtf8(kOption1Captions[k]), m_frame1);
    b->setObjectName(QStringLiteral("Option1_%1").arg(k));
    b->setAutoExclusive(false);
    // Two columns 1620 twips apart and two rows 270 apart, the right column wider: category 3 sits
    // at 1740, 300, 2100 wide.
    b->setGeometry(pxRect(120 + 1620 * (k % 2), 30 + 270 * (k / 2), k % 2 ? 2100 : 1500, 270));
    b->installEventFilter(this);
    connect(b, &QRadioButton::clicked, this, [this, k] {
      if (m_syncing) return;
      m_view->clickOption1(k);
      refresh();
    });
    m_option1[static_cast<size_t>(k)] = b;
  }
}

// The position panel: a coloured header box and a white row per block.
void frmWebrkg::buildPositionPanel() {
  for (int k = 0; k < 5; ++k) {
    const int top = 60 + kPanelPitch * k;
    QLabel* box = label(this, QString(), "Label4", kPanelLeft, top, kPanelWidth, 225);
    box->setObjectName(QStringLiteral("Label4_%1").arg(k));
    setBackColour(box, bgr(k == 0 ? kOverallHeader : categoryColour(k - 1)));
    QLabel* cap = label(box, QString::fromUtf8(kPanelCaptions[k]), "", 60, 0, 1500, 225);
    cap->setObjectName(QStringLiteral("Label1_%1").arg(k));
    setTextColour(cap, bgr(kWhite));
    const auto whiteBox = [&](int l, int w, Qt::Alignment a, const char* name) {
      QLabel* x = label(this, QString(), name, l, top + 225, w, 270);
      x->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(k));
      setBackColour(x, bgr(kWhite));
      x->setAlignment(a | Qt::AlignVCenter);
      return x;
    };
    m_lblSuji[static_cast<size_t>(k)] = whiteBox(kPanelLeft, 810, Qt::AlignRight, "lblSuji");
    m_lblLvl[static_cast<size_t>(k)] = whiteBox(kPanelLeft + 825, 300, Qt::AlignHCenter, "lblLvl");
    m_lblLvl[static_cast<size_t>(k)]->setFont(programFont("ＭＳ ゴシック", 9));
    // The three boxes fill the panel width: 1140 + 630 = 1770.
    m_lblJunni[static_cast<size_t>(k)] = whiteBox(kPanelLeft + 1140, 630, Qt::AlignRight, "lblJunni");
  }
}

void frmWebrkg::buildHistograms() {
  m_picture1 = new QWidget(this);
  m_picture1->setObjectName(QStringLiteral("Picture1"));
  m_picture1->setGeometry(pxRect(60, kPicture1Top, kPicture1Width, kPicture1Height));
  m_picture1->setMouseTracking(true);
  m_picture1->installEventFilter(this);
  for (int h = 0; h < 2; ++h) {
    // Pass 0 makes the overall histogram, pass 1 the category one shifted kCategoryShift twips
    // right; both share the 600-twip baseline.
    const int shift = h ? kCategoryShift : 0;
    QFrame* base = new QFrame(m_picture1);
    base->setFrameShape(QFrame::HLine);
    base->setGeometry(px(120 + shift), px(kBarBase), px(3855), 1);
    for (int i = 0; i < kBars; ++i) {
      QLabel* b = new QLabel(m_picture1);
      b->setObjectName(QStringLiteral("%1_%2").arg(h ? QStringLiteral("lblM") : QStringLiteral("lblG")).arg(i));
      setBackColour(b, bgr(barColour(i)));
      // Bars stay hidden until a histogram gives them geometry.
      b->hide();
      (h ? m_lblM : m_lblG)[static_cast<size_t>(i)] = b;
    }
    for (int j = 0; j < 2; ++j) {
      QFrame* line = new QFrame(m_picture1);
      line->setObjectName(QStringLiteral("Line%1").arg(2 + 2 * h + j));
      line->setAutoFillBackground(true);
      line->setGeometry(px(barLeft(0, h) - 15), px(480 + 30 * j), px(105), 1);
      line->hide();
      m_breakLines[static_cast<size_t>(2 * h + j)] = line;
    }
    const std::tuple<const char*, int, int> captions[] = {
        {"-", 0, 0}, {"J  -  A", 1, 10}, {"SJ - SA", 11, 20}, {"SS - XB", 21, 30}, {"XA - ", 31, 38}};
    for (int c = 0; c < 5; ++c) {
      auto [text, from, to] = captions[c];
      // A caption spans its bar range plus 45 twips on each side, from the left of the first bar
      // to the right edge of the last.
      const int l = barLeft(from, h) - 45, r = barLeft(to, h) + kBarWidth + 45;
      QLabel* x = label(m_picture1, QString::fromUtf8(text), "Label5", l, 645, r - l, 210);
      x->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      // Index 5 h + c: captions 0..4 are overall, 5..9 category; eventFilter hides the tip over
      // any of them.
      m_label5[static_cast<size_t>(5 * h + c)] = x;
    }
  }
  const char* const right[3] = {"<到達者比>", "左：総 　合", "右：ﾓｰﾄﾞ別"};
  for (int i = 0; i < 3; ++i) label(m_picture1, QString::fromUtf8(right[i]), "Label6", 8280, 90 + 255 * i, 1320, 240);

  for (QLabel** m : {&m_label7, &m_label11}) {
    *m = new QLabel(QStringLiteral("v"), m_picture1);
    (*m)->setFont(programFont("ＭＳ Ｐゴシック", 8.25));
    setTextColour(*m, bgr(0x0000FF));
    (*m)->setAttribute(Qt::WA_TranslucentBackground);
    (*m)->resize(px(120), px(165));
  }
  m_label7->setObjectName(QStringLiteral("Label7"));
  m_label11->setObjectName(QStringLiteral("Label11"));

  // The tip box; hoverAt moves it sideways, its top stays at kTipTop.
  m_picture2 = new QWidget(m_picture1);
  m_picture2->setObjectName(QStringLiteral("Picture2"));
  m_picture2->setAutoFillBackground(true);
  m_picture2->setGeometry(pxRect(3060, kTipTop, 930, 270));
  m_label8 = label(m_picture2, QString(), "Label8", 45, 30, 450, 210);
  m_label8->setFont(programFont("ＭＳ ゴシック", 9));
  m_label9 = label(m_picture2, QString(), "Label9", 420, 30, 450, 210);
  m_label9->setAlignment(Qt::AlignRight | Qt::AlignTop);
  m_picture2->hide();

  // The overall histogram is drawn once here; the category one is redrawn by drawModeHistogram on
  // each refill.
  const Histogram h = m_view->overallHistogram();
  for (int i = 0; i < kBars; ++i) {
    const BarGeom& b = h.bars[static_cast<size_t>(i)];
    QLabel* l = m_lblG[static_cast<size_t>(i)];
    l->setGeometry(pxRect(b.left, b.top, kBarWidth, b.height));
    l->setVisible(b.visible && b.height > 0);
  }
  m_breakLines[0]->setVisible(h.breakMarks);
  m_breakLines[1]->setVisible(h.breakMarks);
  // Raised so that the break marks lie over bar 0.
  m_breakLines[0]->raise();
  m_breakLines[1]->raise();
  // Bars, markers, baselines and the tip box report their moves too: each
  // answers as the spot of Picture1 beneath it.
  for (QWidget* c : m_picture1->findChildren<QWidget*>()) {
    c->setMouseTracking(true);
    c->installEventFilter(this);
  }
}

void frmWebrkg::drawModeHistogram() {
  // Uses the view's current category, which fillList2 has just recorded as shown.
  const Histogram h = m_view->modeHistogram();
  for (int i = 0; i < kBars; ++i) {
    const BarGeom& b = h.bars[static_cast<size_t>(i)];
    QLabel* l = m_lblM[static_cast<size_t>(i)];
    l->setGeometry(pxRect(b.left, b.top, kBarWidth, b.height));
    l->setVisible(b.visible && b.height > 0);
  }
  for (int j = 2; j < 4; ++j) {
    m_breakLines[static_cast<size_t>(j)]->setVisible(h.breakMarks);
    m_breakLines[static_cast<size_t>(j)]->raise();
  }
}

// The list shows its rows at once (their texts are made as they come into
// view); the squares still fill in turn as the rows would go in, and the
// event loop runs when a square changes, so the loading and refill displays
// show the same steps as a slow fill would.
static void fillStepping(TextListView* list, int rows, TextListView::RowText text, int (*square)(int, int),
                         const std::function<void(int row, int square)>& onSquare) {
  // Starts at -1 so that row 1 always paints its square; after that only a change of square runs
  // the event loop.
  int shown = -1;
  for (int i = 1; i <= rows; ++i) {
    const int s = square(i, rows);
    if (s != shown) {
      shown = s;
      onSquare(i, s);
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
  }
  // The list gets its row count and text callback only after all squares were shown.
  list->setRows(rows, std::move(text));
}

void frmWebrkg::fillList1(frmLoad* load) {
  const RankingView* view = m_view.get();
  fillStepping(m_list1, view->list1Count(), [view](int row) { return view->list1Item(row); }, overallSquare,
               [&](int, int s) {
    // Without a loading display nothing is painted here.
    if (load) load->setSquare(s, m_o.kategoriIro);
  });
}

void frmWebrkg::fillList2(frmLoad* load) {
  const int k = m_view->option1();
  m_shownCategory = k;
  // While the refill runs the event loop, keys are swallowed, the options and List1 are disabled
  // and m_syncing makes List2's row changes inert.
  m_view->setModeKirikae(true);
  m_frame1->setEnabled(false);
  m_frame2->setEnabled(false);
  m_list1->setEnabled(false);
  m_syncing = true;
  // Hiding List2 uncovers the refill display under it; its squares start over in the window's
  // palette.
  m_list2->hide();
  m_list2->clear();
  for (QFrame* s : m_refillSquares) s->setPalette(palette());
  m_label3_7->setText(qs(modeCaption(k)));
  const QColor colour = bgr(categoryColour(k));
  const int rows = static_cast<int>(m_view->modeList(k).ranks.size());
  const RankingView* view = m_view.get();
  fillStepping(m_list2, rows, [view, k](int row) { return view->modeListItem(k, row); }, refillSquare,
               [&](int i, int s) {
    setBackColour(m_refillSquares[static_cast<size_t>(s)], colour);
    // The loading display's square comes from modeLoadSquare but is painted only when the refill
    // square changes.
    if (load) load->setSquare(modeLoadSquare(i, rows), categoryColour(k));
  });
  setBackColour(m_label2_1, colour);
  drawModeHistogram();
  // The loading display ends with every square cleared.
  if (load) load->clearSquares();
  m_list2->show();
  m_syncing = false;
  m_list1->setEnabled(true);
  m_frame1->setEnabled(true);
  m_frame2->setEnabled(true);
  m_view->setModeKirikae(false);
}

void frmWebrkg::placeMarker(QLabel* marker, const Histogram& h, int bar) {
  const MarkerPos p = markerPos(h, bar);
  marker->move(px(p.left), px(p.top));
  marker->raise();
}

void frmWebrkg::refresh() {
  // A category changed by a click or by Alt with a digit is refilled before its selection is
  // shown.
  if (m_view->option1() != m_shownCategory) fillList2(nullptr);
  m_syncing = true;
  // These calls raise currentRowChanged; m_syncing keeps the list handlers from taking them for
  // clicks.
  m_list1->setCurrentRow(m_view->list1Index());
  m_list2->setCurrentRow(m_view->list2Index());
  for (int k = 0; k < 4; ++k) m_option1[static_cast<size_t>(k)]->setChecked(m_view->option1() == k);
  for (int i = 0; i < 2; ++i) m_option2[static_cast<size_t>(i)]->setChecked(m_view->option2() == i);
  const QPalette pal = palette();
  for (int k = 0; k < 5; ++k) {
    const PanelRow& r = m_view->panel()[static_cast<size_t>(k)];
    const size_t ku = static_cast<size_t>(k);
    m_lblSuji[ku]->setText(qs(r.value));
    m_lblLvl[ku]->setText(qs(r.level));
    m_lblJunni[ku]->setText(qs(r.rank));
    // Value and level share the panel colour; the rank keeps the label's default.
    setTextColour(m_lblSuji[ku], panelColour(r.colour, pal));
    setTextColour(m_lblLvl[ku], panelColour(r.colour, pal));
  }
  placeMarker(m_label7, m_view->overallHistogram(), m_view->label7Bar());
  // The category marker uses a histogram built afresh from the current category.
  placeMarker(m_label11, m_view->modeHistogram(), m_view->label11Bar());
  m_syncing = false;
}

void frmWebrkg::memoKey() {
  const RankingData& d = m_view->data();
  const std::string header = memoHeader(d, formatYYDotMMDotDD(localNow().date));
  std::string scratchCurrent, scratchKanou;
  // Without stored slots the scratch lines are empty and memo lines never are, so each press
  // writes a block with both lines.
  std::string& lastCurrent = m_o.lastCurrentLine ? *m_o.lastCurrentLine : scratchCurrent;
  std::string& lastKanou = m_o.lastKanouLine ? *m_o.lastKanouLine : scratchKanou;
  const MemoOutcome out = writeMemo(m_o.folder, header, m_view->currentLine(), m_view->kanouLine(), lastCurrent,
                                    lastKanou);
  if (!out.message.empty()) messageBox(this, qs(out.message));
  // The memo is written (or the message above said why not); showing it is a courtesy.
  static_cast<void>(openWithDefault(QString::fromStdString(findFileNoCase(m_o.folder, kMemoFileName).string())));
}

void frmWebrkg::hoverAt(QPoint p) {
  LevelCounts overall = m_view->list1().counts;
  // Picture1 pixels are scaled by 15 into the twips showLvlTip works in.
  const LvlTip tip = showLvlTip(p.x() * 15, p.y() * 15, overall, m_view->list2().counts);
  if (!tip.visible) {
    m_picture2->hide();
    return;
  }
  m_label8->setText(qs(tip.name));
  m_label9->setText(qs(tip.count));
  m_picture2->move(px(tip.left), px(kTipTop));
  m_picture2->show();
  m_picture2->raise();
}

bool frmWebrkg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Moves over Picture1 or any widget inside it: caption labels hide the tip, and every other
    // spot is mapped into Picture1's coordinates.
    if (w && (w == m_picture1 || m_picture1->isAncestorOf(w))) {
      // Handled here, not on to the window, whose own handler hides the tip.
      if (std::find(m_label5.begin(), m_label5.end(), w) != m_label5.end())
        m_picture2->hide();
      else
        hoverAt(w->mapTo(m_picture1, static_cast<QMouseEvent*>(event)->position().toPoint()));
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const VirtualKey k = translateKey(static_cast<QKeyEvent*>(event));
    // Handled keys need a refresh; Close and Memo act on the window itself.
    switch (m_view->key(k.code, k.mask)) {
      case RankingView::KeyAction::Close: accept(); return true;
      case RankingView::KeyAction::Memo: memoKey(); return true;
      case RankingView::KeyAction::Handled: refresh(); return true;
      case RankingView::KeyAction::None: break;
    }
    // During a refill key() answers None for every key, and each one is swallowed here.
    if (m_view->modeKirikae()) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmWebrkg::mouseMoveEvent(QMouseEvent* event) {
  // A move over the window outside Picture1 hides the tip.
  m_picture2->hide();
  QDialog::mouseMoveEvent(event);
}

}  // namespace yomi
