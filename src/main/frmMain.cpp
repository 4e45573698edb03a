#include "main/frmMain.h"
// The window itself: its widgets, the display sizes' layout and the read-outs' colours.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "common/Clock.h"
#include "common/DateTime.h"
#include "common/DisplaySize.h"
#include "common/KanaKey.h"
#include "common/Kategori.h"
#include "main/MainView.h"
#include "main/RecordUpdates.h"
#include "main/Startup.h"
#include "main/UiCellGrid.h"
#include "main/UiReadoutLabel.h"
#include "platform/Keys.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "main/frmMainParts.h"

namespace yomi {

using namespace mainwin;

namespace {
// The countdown box: a single black border inside which the text changes
// colour (" GO!" is red). The frame keeps the label's indent and insets, and
// takes the text's colour when drawn, so it is drawn over in black.
class CountdownLabel : public QLabel {
 public:
  explicit CountdownLabel(QWidget* parent) : QLabel(parent) { setFrameShape(QFrame::Box); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QLabel::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// A label of the client area that lets the mouse through to the window.
template <class Label>
Label* named(Label* l, const char* objectName) {
  l->setObjectName(QString::fromLatin1(objectName));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}
QLabel* clientLabel(QWidget* client, const char* objectName) { return named(new QLabel(client), objectName); }

// The read-outs that keys and the clock change, and the caption under the
// miss count (repainted with it): drawn from characters shaped once.
UiReadoutLabel* clientReadout(QWidget* client, const char* objectName, const QString& characters) {
  return named(new UiReadoutLabel(characters, client), objectName);
}
const QString kReadoutNumbers = QStringLiteral("0123456789. ");
}  // namespace

// The client area: paints the frame lines and bars of the display text and
// takes the right mouse button.
class frmMainClient : public QWidget {
 public:
  explicit frmMainClient(frmMain* owner) : QWidget(owner), m_owner(owner) {
    // A click on the practice screen never takes the focus: READY keeps it
    // at READY, and during a run every key reaches the run whatever has it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!m_owner->m_runDisplayShown) return;
    // A key repaints a few cells: only the lines and bars under them are drawn.
    const QRegion& dirty = event->region();
    const MainLayout& l = m_owner->m_layout;
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (const TwipLine& line : l.Line1) {
      const QLine on(px(line.x1), px(line.y), px(line.x2), px(line.y));
      if (dirty.intersects(QRect(on.p1(), on.p2()))) p.drawLine(on);
    }
    const QColor bar(0x60, 0x60, 0x60);
    for (const auto* bars : {&l.Shape2, &l.Shape1})
      for (const TwipRect& r : *bars)
        if (const QRect on = pxRect(r); dirty.intersects(on)) p.fillRect(on, bar);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) m_owner->rightClick(e->globalPosition().toPoint());
  }

 private:
  frmMain* m_owner;
};

frmMain::frmMain(SharedState& shared, Hooks hooks, QWidget* parent)
    : QMainWindow(parent),
      m_shared(shared),
      m_hooks(std::move(hooks)),
      m_tables(std::make_unique<RunTables>()),
      m_engine(std::make_unique<RunEngine>(static_cast<uint64_t>(monotonicMillis()))) {
  setObjectName(QStringLiteral("frmMain"));
  setAttribute(Qt::WA_InputMethodEnabled, false);
  buildWidgets();
  buildMenus();
  m_timer1 = new QTimer(this);
  m_timer1->setInterval(50);
  m_timer2 = new QTimer(this);
  m_timer2->setInterval(50);
  m_timer3 = new QTimer(this);
  m_timer3->setInterval(55);
  for (QTimer* t : {m_timer1, m_timer2, m_timer3}) t->setTimerType(Qt::PreciseTimer);
  connect(m_timer1, &QTimer::timeout, this, &frmMain::clockTick);
  connect(m_timer2, &QTimer::timeout, this, &frmMain::countdownTick);
  connect(m_timer3, &QTimer::timeout, this, &frmMain::lampTick);
  m_layout = mainLayout(4, 0);
}

frmMain::~frmMain() = default;

QWidget* frmMain::clientArea() const { return m_client; }

int frmMain::gamenSize() const {
  const int s = m_shared.settings.Settei[GamenSize];
  return s >= 1 && s <= 5 ? s : 4;
}

bool frmMain::compactMode() const { return m_shared.settings.Settei[CompactMode] == 1; }

// ---- widgets ------------------------------------------------------------------

void frmMain::buildWidgets() {
  m_client = new frmMainClient(this);
  setCentralWidget(m_client);
  // The window takes the size of its client area (a fixed border: every
  // display size has its own layout).
  QMainWindow::layout()->setSizeConstraint(QLayout::SetFixedSize);
  setBackColour(m_client, bgr(SysButtonFace));
  buildTextAndFigures();
  buildRunArea();

  m_start = new QPushButton(QStringLiteral("READY"), m_client);
  m_start->setObjectName(QStringLiteral("Start"));
  m_start->installEventFilter(this);
  connect(m_start, &QPushButton::clicked, this, &frmMain::Start_Click);
  // Whatever moves the focus inside this window while it waits at READY
  // (a click, a closed pop-up, the key guide), READY takes it back.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now != m_start && now->window() == this) QTimer::singleShot(0, this, &frmMain::keepReadyFocus);
  });
}

// The rules, the text, the kana and lamp rows, the countdown and the read-outs
// beside them.
void frmMain::buildTextAndFigures() {
  auto makeLabel = [this](const char* objectName) { return clientLabel(m_client, objectName); };
  auto makeReadout = [this](const char* objectName, const QString& characters) {
    return clientReadout(m_client, objectName, characters);
  };
  m_label5 = makeLabel("Label5");
  m_label6 = makeLabel("Label6");
  for (QLabel* rule : {m_label5, m_label6}) rule->setFrameShape(QFrame::Box);

  m_label1 = new UiCellGrid(TextRows, m_client);
  for (int i = 0; i < TextRows; ++i) m_label1->setBack(i, bgr(SysWindowBackground));
  m_lblKana = new UiCellGrid(KanaCells, m_client);
  m_indicator = new UiCellGrid(LampCount, m_client);
  for (int i = 0; i < LampCount; ++i) m_indicator->setBorder(i, true);
  m_speSuii = new UiCellGrid(LapCount, m_client);
  m_speSuii->setObjectName(QStringLiteral("speSuii"));
  for (int i = 0; i < LapCount; ++i) {
    m_speSuii->setBorder(i, true);
    m_speSuii->setBack(i, bgr(ColourLapOpen));
  }
  m_speSuii->hide();

  m_label3 = new CountdownLabel(m_client);
  m_label3->setObjectName(QStringLiteral("Label3"));
  m_label3->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_label7 = makeLabel("Label7");
  m_label7->setAlignment(Qt::AlignCenter);
  m_label2 = makeLabel("Label2");
  m_label2->setText(QStringLiteral("Time"));
  m_keikaTime = makeReadout("KeikaTime", kReadoutNumbers);
  m_keikaTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_keikaTime->setFrameShape(QFrame::Box);
  m_keikaTime->setAutoFillBackground(true);
  m_label8 = makeLabel("Label8");
  setTextColour(m_label8, bgr(ColourTarget));
  // The verdict lies over the target label: it hides the target while it shows.
  m_label9 = makeLabel("Label9");
  m_label9->setAutoFillBackground(true);
  m_label12 = makeLabel("Label12");
  m_label12->setText(QStringLiteral("Level"));
  m_label10 = makeLabel("Label10");
  m_label10->setAlignment(Qt::AlignCenter);
  m_label13 = makeReadout("Label13", QStringLiteral("Mis"));
  m_label13->setText(QStringLiteral("Miss"));
  m_lblMissNo = makeReadout("lblMissNo", kReadoutNumbers);
  m_lblMissNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_label4 = makeLabel("Label4");
  m_label4->setText(QString::fromUtf8(kVersionText));
  setTextColour(m_label4, bgr(ColourVersion));
}

// The keystroke cells with the miss box under them, the lap times and the
// strip of big letters.
void frmMain::buildRunArea() {
  auto makeLabel = [this](const char* objectName) { return clientLabel(m_client, objectName); };
  // Under the keystroke cells, which the miss step moves into it.
  m_lblBack = makeLabel("lblBack");
  m_lblBack->setFrameShape(QFrame::Box);
  m_lblBack->setAutoFillBackground(true);
  setBackColour(m_lblBack, bgr(ColourMissBox));
  m_lblBack->hide();
  m_lblMoji400 = makeLabel("lblMoji400");
  m_lblMoji400->setAutoFillBackground(true);
  m_lblMoji = new UiCellGrid(RunKeys, m_client);
  for (int i = 0; i < LapCount; ++i) {
    UiReadoutLabel* l = clientReadout(m_client, ("LapTime" + std::to_string(i)).c_str(), kReadoutNumbers);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    m_lapTime[static_cast<size_t>(i)] = l;
  }
  m_picture1 = new QWidget(m_client);
  m_picture1->setObjectName(QStringLiteral("Picture1"));
  m_picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBackColour(m_picture1, bgr(SysWindowBackground));
  m_lblBig = new UiCellGrid(StripLetters, m_picture1);
  m_lblBig->setBorder(3, true);
}

void frmMain::keepReadyFocus() {
  if (m_start->isEnabled() && m_start->isVisible() && !m_start->hasFocus()) m_start->setFocus();
}

QLabel* frmMain::label(const char* name) const {
  return m_client->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// ---- layout -----------------------------------------------------------------

std::array<QWidget*, 15> frmMain::runDisplayWidgets() const {
  return {m_lblKana, m_label1,  m_indicator, m_label2,  m_label3,  m_label4,    m_label5,  m_label6,
          m_label7,  m_label8,  m_label10,   m_label12, m_label13, m_lblMissNo, m_keikaTime};
}

void frmMain::HyoujiOff() {
  m_runDisplayShown = false;
  // The keystroke cells go one by one (the miss box of compact mode shows
  // some of them again) and are moved out of sight.
  for (int p = 0; p < RunKeys; ++p) {
    m_lblMoji->setCellVisible(p, false);
    parkMojiCell(p);
  }
  for (QWidget* w : runDisplayWidgets()) w->hide();
  m_client->update();
}

void frmMain::HyoujiOn() {
  m_runDisplayShown = true;
  for (int p = 0; p < RunKeys; ++p) m_lblMoji->setCellVisible(p, true);
  for (QWidget* w : runDisplayWidgets()) w->show();
  m_client->update();
}

void frmMain::SizeLayout(int size) {
  // Every size change enables the three unscaled viewers first; the menu
  // rules disable them again at size 5.
  HyoujiOff();
  m_layout = mainLayout(size, m_shared.WakuW);
  const MainLayout& l = m_layout;
  if (!compactMode()) {
    m_client->setFixedSize(px(l.client.width), px(l.client.height));
    adjustSize();
  }
  m_picture1->setGeometry(pxRect(l.Picture1));
  m_picture1TopTwips = l.Picture1.top;
  m_lblBig->setGeometry(0, 0, px(l.Picture1.width), px(l.Picture1.height));
  m_lblBig->setPointSize(l.lblBigFont);
  for (int i = 0; i < StripLetters; ++i) m_lblBig->setRect(i, pxRect(l.lblBig[static_cast<size_t>(i)]));
  if (!compactMode()) {
    m_start->setGeometry(pxRect(l.Start.r));
    m_start->setFont(fontPx(pGothic(), l.Start.font, true));
  }
  const QRect all(0, 0, px(l.client.width), px(l.client.height));
  m_lblMoji400->setGeometry(pxRect(l.lblMoji400));
  m_lblMoji->setGeometry(all);
  m_lblMoji->setPointSize(l.lblMojiFont);
  for (int i = 0; i < RunKeys; ++i) m_lblMoji->setRect(i, pxRect(l.lblMoji[static_cast<size_t>(i)]));
  m_lblKana->setGeometry(all);
  m_lblKana->setPointSize(l.lblKanaFont);
  for (int i = 0; i < KanaCells; ++i) m_lblKana->setRect(i, pxRect(l.lblKana[static_cast<size_t>(i)]));
  m_label1->setGeometry(all);
  for (int i = 0; i < TextRows; ++i) m_label1->setRect(i, pxRect(l.Label1[static_cast<size_t>(i)]));
  m_indicator->setGeometry(all);
  for (int i = 0; i < LampCount; ++i) m_indicator->setRect(i, pxRect(l.Indicator[static_cast<size_t>(i)]));
  auto place = [](QLabel* w, const Placed& p, const QString& family, bool bold = false, bool italic = false) {
    w->setGeometry(pxRect(p.r));
    if (p.font) w->setFont(fontPx(family, p.font, bold, italic));
  };
  place(m_label2, l.Label2, gothic(), true);
  place(m_label3, l.Label3, pGothic());
  place(m_label4, l.Label4, pGothic(), false, true);
  m_label5->setGeometry(pxRect(l.Label5));
  m_label6->setGeometry(pxRect(l.Label6));
  place(m_label7, l.Label7, gothic(), true);
  place(m_label8, l.Label8, pGothic());
  place(m_label9, l.Label9, pGothic());
  place(m_label10, l.Label10, m_label10->font().family());
  place(m_label12, l.Label12, gothic());
  place(m_label13, l.Label13, gothic());
  place(m_lblMissNo, l.lblMissNo, pGothic());
  place(m_keikaTime, l.KeikaTime, pGothic(), true);
  for (int i = 0; i < LapCount; ++i)
    m_lapTime[static_cast<size_t>(i)]->setGeometry(pxRect(l.LapTime[static_cast<size_t>(i)])),
        m_lapTime[static_cast<size_t>(i)]->setFont(fontPx(pGothic(), l.LapTimeFont));
  HyoujiOn();
  applyMenuStates();
}

MainWindowGeometry frmMain::geometryForDialogs() const {
  // The windows that dock to this one find its client area at top + WakuH;
  // the desktop's title bar is not part of WakuH, so the top given is the
  // client area's top minus WakuH.
  const QRect f = frameGeometry();
  const QPoint client = m_client->mapToGlobal(QPoint(0, 0));
  // Compact mode has no menu bar: the windows that dock over it take the
  // frame's own top, so that their client area meets this one's.
  const int top = compactMode() ? pixelsToTwips(f.top()) : pixelsToTwips(client.y()) - m_shared.WakuH;
  MainWindowGeometry g = mainWindowGeometry(gamenSize(), pixelsToTwips(f.left()), top, m_shared.WakuW, m_shared.WakuH,
                                            pixelsToTwips(m_picture1->y()));
  if (compactMode()) {
    g.width = m_compact.outerWidth;
    g.height = m_compact.outerHeight;
  }
  return g;
}

void frmMain::applyFonts() {
  const Settings& s = m_shared.settings;
  m_lblMoji->setFamily(qs(s.SetteiStr[YomiFont]));
  m_lblKana->setFamily(qs(s.SetteiStr[MojiFont]));
  m_lblBig->setFamily(qs(s.SetteiStr[MojiFont]));
}

void frmMain::setKeyGuideShown(bool shown) {
  m_shared.blnKeyGuid = shown;
  applyMenuStates();
}

void frmMain::closeKeyGuide() {
  if (!m_shared.blnKeyGuid) return;
  if (m_hooks.keyGuide) m_hooks.keyGuide(*this, false);
  setKeyGuideShown(false);
}

void frmMain::applyDisplayOptions() {
  const ReadyColours c = readyColours(m_shared.KategoriNo, m_shared.settings);
  setBackColour(m_keikaTime, bgr(c.keikaBack));
  setTextColour(m_keikaTime, bgr(c.keikaFore));
  for (QLabel* lap : m_lapTime) {
    setBackColour(lap, bgr(c.lapBack));
    setTextColour(lap, bgr(c.lapFore));
  }
  setTextColour(m_lblMissNo, bgr(c.missFore));
}


}  // namespace yomi
