#include "main/frmMain.h"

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
#include "common/Files.h"
#include "common/KanaKey.h"
#include "common/Kategori.h"
#include "main/MainView.h"
#include "main/RecordUpdates.h"
#include "main/Startup.h"
#include "main/UiCellGrid.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

size_t ix(MenuId id) { return static_cast<size_t>(id); }

QRect toPx(const TwipRect& r) { return pxRect(r.left, r.top, r.width, r.height); }

// Fonts of the layout tables are points at 96 dots per inch, like the twips.
QFont fontPx(const QString& family, int points, bool bold = false, bool italic = false) {
  QFont f(family);
  f.setPixelSize(pointsToPixels(points));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

}  // namespace

// The client area: paints the frame lines and bars of the display text and
// takes the right mouse button.
class frmMainClient : public QWidget {
 public:
  explicit frmMainClient(frmMain* owner) : QWidget(owner), m_owner(owner) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!m_owner->m_runDisplayShown) return;
    const MainLayout& l = m_owner->m_layout;
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (const TwipLine& line : l.Line1) p.drawLine(px(line.x1), px(line.y), px(line.x2), px(line.y));
    const QColor bar(0x60, 0x60, 0x60);
    for (const TwipRect& r : l.Shape2) p.fillRect(toPx(r), bar);
    for (const TwipRect& r : l.Shape1) p.fillRect(toPx(r), bar);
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

  auto makeLabel = [this](const char* name) {
    auto* l = new QLabel(m_client);
    l->setObjectName(QString::fromLatin1(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
  };
  m_label5 = makeLabel("Label5");
  m_label6 = makeLabel("Label6");
  for (QLabel* rule : {m_label5, m_label6}) rule->setFrameShape(QFrame::Box);

  m_label1 = new UiCellGrid(6, m_client);
  for (int i = 0; i < 6; ++i) m_label1->setBack(i, bgr(SysWindowBackground));
  m_lblKana = new UiCellGrid(281, m_client);
  m_indicator = new UiCellGrid(20, m_client);
  for (int i = 0; i < 20; ++i) m_indicator->setBorder(i, true);
  m_speSuii = new UiCellGrid(8, m_client);
  m_speSuii->setObjectName(QStringLiteral("speSuii"));
  for (int i = 0; i < 8; ++i) {
    m_speSuii->setBorder(i, true);
    m_speSuii->setBack(i, bgr(ColourLapOpen));
  }
  m_speSuii->hide();

  m_label3 = makeLabel("Label3");
  // Its border stays black when " GO!" turns the text red.
  m_label3->setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; }"));
  m_label7 = makeLabel("Label7");
  m_label7->setAlignment(Qt::AlignCenter);
  m_label2 = makeLabel("Label2");
  m_label2->setText(QStringLiteral("Time"));
  m_keikaTime = makeLabel("KeikaTime");
  m_keikaTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_keikaTime->setFrameShape(QFrame::Box);
  m_keikaTime->setAutoFillBackground(true);
  m_label8 = makeLabel("Label8");
  setTextColour(m_label8, bgr(ColourTarget));
  m_label9 = makeLabel("Label9");
  m_label12 = makeLabel("Label12");
  m_label12->setText(QStringLiteral("Level"));
  m_label10 = makeLabel("Label10");
  m_label10->setAlignment(Qt::AlignCenter);
  m_label13 = makeLabel("Label13");
  m_label13->setText(QStringLiteral("Miss"));
  m_lblMissNo = makeLabel("lblMissNo");
  m_lblMissNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_label4 = makeLabel("Label4");
  m_label4->setText(QString::fromUtf8(kVersionText));
  setTextColour(m_label4, bgr(ColourVersion));

  // Under the keystroke cells, which the miss step moves into it.
  m_lblBack = makeLabel("lblBack");
  m_lblBack->setFrameShape(QFrame::Box);
  m_lblBack->setAutoFillBackground(true);
  setBackColour(m_lblBack, bgr(ColourMissBox));
  m_lblBack->hide();
  m_lblMoji400 = makeLabel("lblMoji400");
  m_lblMoji400->setAutoFillBackground(true);
  m_lblMoji = new UiCellGrid(280, m_client);
  for (int i = 0; i < 8; ++i) {
    QLabel* l = makeLabel(("LapTime" + std::to_string(i)).c_str());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    m_lapTime[static_cast<size_t>(i)] = l;
  }
  m_picture1 = new QWidget(m_client);
  m_picture1->setObjectName(QStringLiteral("Picture1"));
  m_picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBackColour(m_picture1, bgr(SysWindowBackground));
  m_lblBig = new UiCellGrid(15, m_picture1);
  m_lblBig->setBorder(3, true);

  m_start = new QPushButton(QStringLiteral("READY"), m_client);
  m_start->setObjectName(QStringLiteral("Start"));
  m_start->installEventFilter(this);
  connect(m_start, &QPushButton::clicked, this, &frmMain::Start_Click);
}

QLabel* frmMain::label(const char* name) const {
  return m_client->findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// ---- menus --------------------------------------------------------------------

bool frmMain::windowAvailable(Opens w) const { return w == Opens::None || m_hooks.windows.count(w) > 0; }

void frmMain::buildMenus() {
  for (const MenuEntry& e : menuTree()) {
    if (!windowAvailable(e.opens)) continue;
    const QString caption = QString::fromUtf8(e.caption);
    QMenu* parentMenu = e.parent == MenuId::None ? nullptr : m_menus[ix(e.parent)];
    switch (e.kind) {
      case MenuKind::MenuBarRoot: {
        QMenu* m = new QMenu(caption, this);
        m_menus[ix(e.id)] = m;
        m_actions[ix(e.id)] = m->menuAction();
        break;
      }
      case MenuKind::PopupRoot:
        m_menus[ix(e.id)] = new QMenu(this);
        break;
      case MenuKind::Submenu: {
        QMenu* m = parentMenu->addMenu(caption);
        m_menus[ix(e.id)] = m;
        m_actions[ix(e.id)] = m->menuAction();
        break;
      }
      case MenuKind::Separator: {
        QAction* a = parentMenu->addSeparator();
        if (e.id != MenuId::Separator) m_actions[ix(e.id)] = a;
        break;
      }
      case MenuKind::Item: {
        QAction* a = parentMenu->addAction(caption);
        a->setCheckable(isCheckItem(e.id));
        if (*e.shortcut) {
          a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
          a->setShortcutContext(Qt::WindowShortcut);
          m_shortcuts.emplace_back(a, e.shortcut);
        }
        const MenuId id = e.id;
        connect(a, &QAction::triggered, this, [this, id] { onMenu(id); });
        m_actions[ix(e.id)] = a;
        break;
      }
    }
  }
  buildTargetMenus();
  // A menu left without items (its windows are not part of the program yet)
  // is left out of the menu bar.
  for (const MenuEntry& e : menuTree()) {
    if (e.kind != MenuKind::MenuBarRoot) continue;
    QMenu* m = m_menus[ix(e.id)];
    bool hasItem = false;
    for (QAction* a : m->actions()) hasItem = hasItem || !a->isSeparator();
    if (hasItem) {
      menuBar()->addMenu(m);
    } else {
      m_actions[ix(e.id)] = nullptr;
      m_menus[ix(e.id)] = nullptr;
      m->deleteLater();
    }
  }
}

QAction* frmMain::action(MenuId id) const { return m_actions[ix(id)]; }
QMenu* frmMain::menu(MenuId id) const { return m_menus[ix(id)]; }

MenuContext frmMain::menuContext() const {
  const Settings& s = m_shared.settings;
  MenuContext c;
  c.running = m_running;
  c.gamenSize = gamenSize();
  c.compactMode = compactMode();
  c.kategoriNo = m_shared.KategoriNo;
  c.hasTopRun = m_tables->TimeTbl[0].Lap[0] > 0;
  for (size_t i = 0; i < 4; ++i) c.hasDetail[i] = m_tables->DtldTbl[i].TotalTime > 0;
  c.rankingFile = m_rankingFile;
  c.keyGuideShown = m_shared.blnKeyGuid;
  c.fontMincho = m_fontMincho;
  c.fontUiGothic = m_fontUiGothic;
  c.mojiFont = s.SetteiStr[MojiFont];
  c.blnBigNashi = s.blnBigNashi;
  c.blnHiragana = s.blnHiragana;
  c.ShousaiNashi = s.ShousaiNashi;
  c.blnMissGuide = s.blnMissGuide;
  c.blnOtoNashi = s.blnOtoNashi;
  c.blnEscHozon = s.blnEscHozon;
  c.blnHidukeHozon = s.blnHidukeHozon;
  c.bytCountDown = s.bytCountDown;
  c.blnAtoIkkai = m_blnAtoIkkai;
  c.elapsedCaption = m_elapsedCaption;
  return c;
}

MenuStates frmMain::currentMenuStates() const { return menuStates(menuContext()); }

void frmMain::applyMenuStates() {
  const MenuStates states = currentMenuStates();
  // An item under a disabled menu is disabled too, so that its shortcut
  // cannot act while the menu is greyed out.
  std::array<bool, static_cast<size_t>(MenuId::Count)> effective{};
  for (const MenuEntry& e : menuTree()) {
    if (e.id == MenuId::Separator) continue;
    bool on = stateOf(states, e.id).enabled;
    if (e.parent != MenuId::None) on = on && effective[ix(e.parent)];
    effective[ix(e.id)] = on;
    QAction* a = m_actions[ix(e.id)];
    if (!a) continue;
    const MenuItemState& st = stateOf(states, e.id);
    if (e.kind != MenuKind::Separator) {
      const QString caption = QString::fromUtf8(st.caption.c_str());
      if (a->text() != caption) a->setText(caption);
      a->setEnabled(on);
      if (a->isCheckable()) a->setChecked(st.checked);
    }
    a->setVisible(st.visible);
  }
}

void frmMain::setMenuBarShortcutsActive(bool active) {
  m_shortcutsActive = active;
  for (auto& [a, text] : m_shortcuts)
    a->setShortcut(active ? QKeySequence(QString::fromLatin1(text)) : QKeySequence());
}

void frmMain::onMenu(MenuId id) {
  using M = MenuId;
  Settings& s = m_shared.settings;
  switch (id) {
    case M::mnuYarinaoshi:
    case M::mnuYarinaoshiP:
    case M::mnucc:
      yarinaoshi();
      break;
    case M::mnuEnd:
    case M::mnuEndb:
      close();
      return;
    case M::mnuKisoJouyou: case M::mnuKakuchouA: case M::mnuKakuchouH: case M::mnuKakuchouO:
      chooseCategory(static_cast<int>(id) - static_cast<int>(M::mnuKisoJouyou));
      break;
    case M::mnuKisoJouyouP: case M::mnuKakuchouAP: case M::mnuKakuchouHP: case M::mnuKakuchouOP:
      chooseCategory(static_cast<int>(id) - static_cast<int>(M::mnuKisoJouyouP));
      break;
    case M::mnuRenshuu:
      if (m_running) ReadyJunbi();
      openWindow(id, false);
      break;
    case M::mnuTopL:
    case M::mnuTopLP:
      m_shared.TopFromMenu = true;
      openWindow(id, id == M::mnuTopLP);
      break;
    case M::mnuTop99:
    case M::mnuTop99P:
      if (m_hooks.top99) m_hooks.top99(*this);
      break;
    case M::mnuKako10: case M::mnuKako10P: m_shared.ShousaiMode = 0; openWindow(id, id == M::mnuKako10P); break;
    case M::mnuBest: case M::mnuBestP: m_shared.ShousaiMode = 1; openWindow(id, id == M::mnuBestP); break;
    case M::mnuFewMiss: case M::mnuFewMissP: m_shared.ShousaiMode = 11; openWindow(id, id == M::mnuFewMissP); break;
    case M::mnuNoMiss: case M::mnuNoMissP: m_shared.ShousaiMode = 10; openWindow(id, id == M::mnuNoMissP); break;
    case M::mnuSougouP: case M::mnuRenJissekiP:
      openWindow(id, true);
      break;
    case M::mnuRom: case M::mnuSougou: case M::mnuRenJisseki: case M::mnuZenrireki: case M::mnuKidou:
    case M::mnuZenkoku: case M::mnuKeikaTime: case M::mnuIndicator: case M::mnuNigateSettei:
    case M::mnuMissJougen: case M::mnuWeb: case M::mnuMail:
      openWindow(id, false);
      break;
    case M::mnuGuid:
      if (m_hooks.keyGuide) m_shared.blnKeyGuid = m_hooks.keyGuide(*this, !m_shared.blnKeyGuid);
      m_client->setFocus();
      break;
    case M::mnuPoint1: case M::mnuPoint2: case M::mnuPoint3: case M::mnuPoint4: case M::mnuPoint5:
      chooseSize(static_cast<int>(id) - static_cast<int>(M::mnuPoint1) + 1);
      break;
    case M::mnuPointP1: case M::mnuPointP2: case M::mnuPointP3: case M::mnuPointP4: case M::mnuPointP5:
      chooseSize(static_cast<int>(id) - static_cast<int>(M::mnuPointP1) + 1);
      break;
    case M::mnuFontA0: case M::mnuFontA1: case M::mnuFontA2:
      chooseFont(static_cast<int>(id) - static_cast<int>(M::mnuFontA0));
      break;
    case M::mnuBigY: s.blnBigNashi = false; break;
    case M::mnuBigN: s.blnBigNashi = true; break;
    case M::mnuKubetsu: s.blnHiragana = false; break;
    case M::mnuHiragana: s.blnHiragana = true; break;
    case M::mnuHyoujiAri: s.ShousaiNashi = false; break;
    case M::mnuHyoujiNshi: s.ShousaiNashi = true; break;
    case M::mnuZenbuGuide: s.blnMissGuide = false; break;
    case M::mnuMissGuide: s.blnMissGuide = true; break;
    case M::mnuOtoY: s.blnOtoNashi = false; break;
    case M::mnuOtoN: s.blnOtoNashi = true; break;
    case M::mnuEscY: s.blnEscHozon = true; break;
    case M::mnuEscN: s.blnEscHozon = false; break;
    case M::mnuUwagaki: s.blnHidukeHozon = false; break;
    case M::mnuHiduke: s.blnHidukeHozon = true; break;
    case M::mnu3: case M::mnu2: case M::mnu1: case M::mnu0:
      s.bytCountDown = static_cast<uint8_t>(countdownFromItem(id).bytCountDown);
      break;
    case M::mnuConti: m_blnAtoIkkai = false; break;
    case M::mnuOnce: m_blnAtoIkkai = true; break;
    case M::mnuNormal:
      CompactKirikae();
      break;
    case M::mnuReadMe:
      openReadMe();
      break;
    default:
      break;
  }
  applyMenuStates();
}

void frmMain::openWindow(MenuId item, bool keepOnScreen) {
  const auto it = m_hooks.windows.find(menuEntry(item).opens);
  if (it == m_hooks.windows.end()) return;
  it->second(*this, item, keepOnScreen);
  applyMenuStates();
}

void frmMain::chooseCategory(int kategoriNo) {
  m_shared.KategoriNo = kategoriNo;
  ReadyJunbi();
}

void frmMain::yarinaoshi() {
  if (m_engine->phase() == RunPhase::Running) logInterrupted();
  ReadyJunbi();
}

void frmMain::chooseSize(int size) {
  m_shared.settings.Settei[GamenSize] = size;
  SizeLayout(size);
  if (compactMode()) CompactHyouji();
}

void frmMain::chooseFont(int index) {
  const FontPair f = fontPair(index);
  m_shared.settings.SetteiStr[MojiFont] = f.mojiFont;
  m_shared.settings.SetteiStr[YomiFont] = f.yomiFont;
  ReadyJunbi();
}

void frmMain::openReadMe() {
  const std::filesystem::path inFolder = findFileNoCase(m_shared.programFolder, kReadMe);
  const std::filesystem::path beside = installFolder() / kReadMe;
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::exists(inFolder, ec) ? inFolder : beside;
  if (!std::filesystem::exists(file, ec)) {
    messageBox(this, QStringLiteral("ReadMe.txtが見つかりません。"));
    return;
  }
  openWithDefault(QString::fromStdString(file.string()));
}

void frmMain::setPopupCaptions() {
  m_elapsedCaption = elapsedCaption(localNow().secondsSinceMidnight, m_sngShiyouJikan);
  applyMenuStates();
}

void frmMain::showTimeaAt(const QPoint& global) {
  setPopupCaptions();
  m_menus[ix(MenuId::mnuTimea)]->popup(global);
}

void frmMain::rightClick(const QPoint& global) {
  if (m_start->isEnabled()) {
    showTimeaAt(global);
  } else if (compactMode()) {
    m_menus[ix(MenuId::mnuEscape)]->popup(global);
  }
}

void frmMain::handleReadyKey(int vk, int mask) {
  const IdleHotkey h = idleHotkey(vk, mask, compactMode());
  switch (h.action) {
    case IdleAction::None:
      return;
    case IdleAction::PopupTimea: {
      const QWidget* anchor = compactMode() ? m_picture1 : static_cast<QWidget*>(m_label1);
      const QPoint corner = compactMode() ? QPoint(0, 0) : toPx(m_layout.Label1[0]).topLeft();
      showTimeaAt(anchor->mapToGlobal(corner));
      return;
    }
    case IdleAction::SwitchMode:
      onMenu(MenuId::mnuNormal);
      return;
    case IdleAction::Kategori:
      chooseCategory(h.arg);
      applyMenuStates();
      return;
    case IdleAction::Top99:
      onMenu(MenuId::mnuTop99P);
      return;
    case IdleAction::TopL:
    case IdleAction::Detail: {
      QAction* a = action(h.needs);
      if (a && a->isEnabled()) a->trigger();
      return;
    }
    case IdleAction::Sougou:
      onMenu(MenuId::mnuSougouP);
      return;
    case IdleAction::RenJisseki:
      onMenu(MenuId::mnuRenJissekiP);
      return;
  }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (m_keyPreview && event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // From GO every key of the main window is judged before its controls see it.
    const VirtualKey k = translateKey(static_cast<QKeyEvent*>(event));
    judgeKey(k.code, k.mask);
    return true;
  }
  if (watched == m_start && event->type() == QEvent::KeyPress) {
    const VirtualKey k = translateKey(static_cast<QKeyEvent*>(event));
    if (k.code == vk::Esc) {
      ReadyJunbi();
      return true;
    }
    if (k.code == vk::Enter && k.mask == 0) {  // Enter presses the focused button, as Space does
      Start_Click();
      return true;
    }
    const IdleHotkey h = idleHotkey(k.code, k.mask, compactMode());
    if (h.action != IdleAction::None) {
      handleReadyKey(k.code, k.mask);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- layout -----------------------------------------------------------------

void frmMain::HyoujiOff() {
  m_runDisplayShown = false;
  // The keystroke cells go one by one (the miss box of compact mode shows
  // some of them again) and are moved out of sight.
  for (int p = 0; p < RunKeys; ++p) {
    m_lblMoji->setCellVisible(p, false);
    parkMojiCell(p);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblKana, m_label1, m_indicator, m_label2, m_label3,
                                                   m_label4, m_label5, m_label6, m_label7, m_label8, m_label10,
                                                   m_label12, m_label13, m_lblMissNo, m_keikaTime})
    w->hide();
  m_client->update();
}

void frmMain::HyoujiOn() {
  m_runDisplayShown = true;
  for (int p = 0; p < RunKeys; ++p) m_lblMoji->setCellVisible(p, true);
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblKana, m_label1, m_indicator, m_label2, m_label3,
                                                   m_label4, m_label5, m_label6, m_label7, m_label8, m_label10,
                                                   m_label12, m_label13, m_lblMissNo, m_keikaTime})
    w->show();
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
  m_picture1->setGeometry(toPx(l.Picture1));
  m_picture1TopTwips = l.Picture1.top;
  m_lblBig->setGeometry(0, 0, px(l.Picture1.width), px(l.Picture1.height));
  m_lblBig->setPointSize(l.lblBigFont);
  for (int i = 0; i < 15; ++i) m_lblBig->setRect(i, toPx(l.lblBig[static_cast<size_t>(i)]));
  if (!compactMode()) {
    m_start->setGeometry(toPx(l.Start.r));
    m_start->setFont(fontPx(kPGothic, l.Start.font, true));
  }
  const QRect all(0, 0, px(l.client.width), px(l.client.height));
  m_lblMoji400->setGeometry(toPx(l.lblMoji400));
  m_lblMoji->setGeometry(all);
  m_lblMoji->setPointSize(l.lblMojiFont);
  for (int i = 0; i < 280; ++i) m_lblMoji->setRect(i, toPx(l.lblMoji[static_cast<size_t>(i)]));
  m_lblKana->setGeometry(all);
  m_lblKana->setPointSize(l.lblKanaFont);
  for (int i = 0; i < 281; ++i) m_lblKana->setRect(i, toPx(l.lblKana[static_cast<size_t>(i)]));
  m_label1->setGeometry(all);
  for (int i = 0; i < 6; ++i) m_label1->setRect(i, toPx(l.Label1[static_cast<size_t>(i)]));
  m_indicator->setGeometry(all);
  for (int i = 0; i < 20; ++i) m_indicator->setRect(i, toPx(l.Indicator[static_cast<size_t>(i)]));
  auto place = [](QLabel* w, const Placed& p, const QString& family, bool bold = false, bool italic = false) {
    w->setGeometry(toPx(p.r));
    if (p.font) w->setFont(fontPx(family, p.font, bold, italic));
  };
  place(m_label2, l.Label2, kGothic, true);
  place(m_label3, l.Label3, kPGothic);
  place(m_label4, l.Label4, kPGothic, false, true);
  m_label5->setGeometry(toPx(l.Label5));
  m_label6->setGeometry(toPx(l.Label6));
  place(m_label7, l.Label7, kGothic, true);
  place(m_label8, l.Label8, kPGothic);
  place(m_label9, l.Label9, kPGothic);
  place(m_label10, l.Label10, m_label10->font().family());
  place(m_label12, l.Label12, kGothic);
  place(m_label13, l.Label13, kGothic);
  place(m_lblMissNo, l.lblMissNo, kPGothic);
  place(m_keikaTime, l.KeikaTime, kPGothic, true);
  for (int i = 0; i < 8; ++i)
    m_lapTime[static_cast<size_t>(i)]->setGeometry(toPx(l.LapTime[static_cast<size_t>(i)])),
        m_lapTime[static_cast<size_t>(i)]->setFont(fontPx(kPGothic, l.LapTimeFont));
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

// ---- READY ----------------------------------------------------------------------

void frmMain::loadRecords() {
  const auto& folder = m_shared.programFolder;
  const int k = m_shared.KategoriNo;
  // A missing record file is created empty, as opening it would.
  std::error_code ec;
  for (const std::string& name : {kategoriFileName("Time", k), kategoriFileName("Dtld", k), std::string(PastFileName)}) {
    const auto path = findFileNoCase(folder, name);
    if (!std::filesystem::exists(path, ec)) appendToFile(path, "");
  }
  m_tables->TimeTbl = loadTimeTable(folder, k);
  loadDtldTable(folder, k, m_tables->DtldTbl);
  m_tables->PastTbl = loadPastTable(folder);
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

void frmMain::ReadyJunbi() {
  const int k = m_shared.KategoriNo;
  const ReadyColours c = readyColours(k, m_shared.settings);
  m_kategoriIro = c.kategoriIro;
  setWindowTitle(qs(yomi::windowTitle(k)));
  m_label7->setText(qs(label7Caption(k)));
  applyDisplayOptions();

  loadRecords();
  if (k == 0) {
    m_strKyuKeisaiMei = m_tables->TimeTbl[RowTopLap].Name;
    m_lngKyuShinkiKoushin = m_tables->TimeTbl[RowTopLap].Miss;
  }
  TimeTblEmptyValues(m_tables->TimeTbl);
  m_sngMokuhyou = m_tables->TimeTbl[RowTarget].Lap[0];
  m_intMokuhyouShurui = static_cast<int>(m_tables->TimeTbl[RowTarget].Lap[1]);
  m_label9->hide();
  applyTargetMenus();
  m_LastName = m_tables->TimeTbl[RowBestNorm].Name;

  setKeyPreview(false);
  m_start->setEnabled(true);
  m_timer1->stop();
  m_timer2->stop();
  m_timer3->stop();
  m_running = false;
  m_engine->resetToReady();

  m_label10->setText(QStringLiteral("-"));
  m_lblMissNo->setText(QStringLiteral("0"));
  setTextColour(m_label3, bgr(ColourBlack));
  m_label3->setText(QString());
  if (compactMode()) {
    m_start->show();
    m_lblBig->setText(0, QString());
    for (int j = 0; j < 8; ++j) m_speSuii->setBack(j, bgr(ColourLapOpen));
  }
  m_keikaTime->setText(QStringLiteral(" 0.0 "));
  for (QLabel* lap : m_lapTime) {
    lap->setText(QString());
    lap->hide();
  }
  setBackColour(m_lblMoji400, bgr(c.kategoriIro));
  m_lblMoji400->show();

  applyFonts();
  const QColor kIro = bgr(c.kategoriIro);
  for (int p = 0; p < RunKeys; ++p) {
    m_lblMoji->setBack(p, kIro);
    m_lblMoji->setFore(p, kIro);
    m_lblMoji->setText(p, QString());
    m_lblMoji->setBold(p, false);
    m_lblMoji->setCellVisible(p, true);
    m_lblMoji->setAlign(p, Qt::AlignCenter);
    m_lblMoji->setCellPointSize(p, 0);
  }
  for (int i = 0; i < 15; ++i) m_lblBig->setText(i, QString());
  for (int t = 0; t < 281; ++t) {
    m_lblKana->setFore(t, bgr(SysWindowBackground));
    m_lblKana->setText(t, QString());
    m_lblKana->setAlign(t, Qt::AlignCenter);
  }
  paintLamps();
  setTextColour(m_label7, kIro);
  if (m_shared.blnKeyGuid && m_hooks.restoreGuide) m_hooks.restoreGuide(*this);
  m_picture1->hide();
  m_picture1TopTwips = picture1ReadyTop(gamenSize());
  m_picture1->move(m_picture1->x(), px(m_picture1TopTwips));
  if (compactMode()) CompactHyouji();
  applyMenuStates();
  m_start->setFocus();
}

// ---- the run ------------------------------------------------------------------

RunOptions frmMain::runOptions() const {
  const Settings& s = m_shared.settings;
  RunOptions o;
  o.KategoriNo = m_shared.KategoriNo;
  o.blnHiragana = s.blnHiragana;
  o.intCountDown = countDownTicks(s.bytCountDown);
  o.BackSpaceMode = s.BackSpaceMode;
  o.MissJougen = s.Settei[MissJougen];
  o.blnOtoNashi = s.blnOtoNashi;
  o.blnKeyGuid = m_shared.blnKeyGuid;
  o.blnMissGuide = s.blnMissGuide;
  o.blnBigNashi = s.blnBigNashi;
  o.CompactMode = compactMode();
  o.sngMokuhyou = m_sngMokuhyou;
  o.sngIndiUe = s.sngIndiUe;
  o.sngIndiShita = s.sngIndiShita;
  return o;
}

void frmMain::Start_Click() {
  if (!m_start->isEnabled()) return;
  BusyCursor busy;
  if (!compactMode()) {
    const QPoint p = QCursor::pos();
    const QRect f = frameGeometry();
    const QPoint clientTop = m_client->mapToGlobal(QPoint(0, 0));
    const int readyBottom = m_client->mapToGlobal(m_start->geometry().bottomLeft()).y();
    const int panelBottom = clientTop.y() + px(m_layout.lblMoji400.top + m_layout.lblMoji400.height);
    const int y = parkedPointerY(p.x(), p.y(), f.left(), f.right(), readyBottom, panelBottom, clientTop.y());
    if (y >= 0) setCursorPos(p.x(), y);
  }
  const ReadyResult r = m_engine->ready(m_wordLists, runOptions(), monotonicMillis());
  if (!r.accepted) {
    messageBox(this, qs(r.message));
    return;
  }
  m_running = true;
  m_start->setEnabled(false);
  m_client->setFocus();
  applyMenuStates();
  // Keys reach the run's handler from here on: during the countdown it acts
  // only on Esc (back to READY, nothing logged).
  setKeyPreview(true);
  m_timer2->start();
}

void frmMain::countdownTick() {
  // The input method stays off for the whole run.
  setInputMethodEnabled(this, false);
  setInputMethodEnabled(m_client, false);
  const RunOptions opt = runOptions();
  const CountdownResult r = m_engine->countdownTick(monotonicMillis(), wallNow().secondsSinceMidnight, opt);
  if (r.show) {
    m_label3->setText(qs(r.label3));
    setTextColour(m_label3, bgr(r.label3Red ? ColourRed : ColourBlack));
    if (compactMode()) m_lblBig->setText(0, qs(r.bigCaption));
  }
  if (!r.go) return;
  m_timer2->stop();
  m_timer1->start();
  if (m_engine->lampsRunning()) m_timer3->start();
  if (compactMode()) m_start->hide();
  paintGo();
  if (compactMode()) {
    m_lblBig->setText(0, QString());
    m_lblBig->setFore(0, bgr(ColourGoLetter));
  }
  m_engine->goDisplayed(monotonicMillis());
  setKeyPreview(true);
  if (!opt.blnMissGuide) guideHyouji();
}

void frmMain::paintGo() {
  const RunState& r = m_engine->state();
  const RunCells& c = m_engine->cells();
  const int size = gamenSize();
  for (QLabel* lap : m_lapTime) lap->show();
  const QColor face = bgr(SysButtonFace);
  for (int j = 0; j < RunKeys; ++j) {
    const auto u = static_cast<size_t>(j);
    m_lblMoji->setBack(j, face);
    m_lblMoji->setText(j, qs(r.strMoji[u]));
    m_lblMoji->setFore(j, bgr(inkColour(c.mojiInk[u], m_kategoriIro)));
    m_lblMoji->setBold(j, c.mojiBold[u]);
    m_lblMoji->setCellVisible(j, !c.mojiHidden[u]);
    const MojiCellFont f = mojiCellFont(size, r.strMoji[u]);
    m_lblMoji->setCellPointSize(j, f.points);
    m_lblMoji->setAlign(j, f.leftAligned ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
  m_lblMoji400->hide();
  for (int t = 0; t < 281; ++t) {
    const auto u = static_cast<size_t>(t);
    m_lblKana->setText(t, qs(r.TextMoji[u]));
    m_lblKana->setFore(t, bgr(inkColour(c.kanaInk[u], m_kategoriIro)));
    m_lblKana->setAlign(t, kanaCellLeftAligned(r.TextMoji[u]) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
  paintStrip();
  if (!m_shared.settings.blnBigNashi) m_picture1->show();
  paintLamps();
}

void frmMain::paintStrip() {
  for (int i = 0; i < 15; ++i) {
    const RunEngine::StripCellView v = m_engine->stripCell(i);
    m_lblBig->setText(i, qs(v.caption));
    m_lblBig->setFore(i, bgr(inkColour(v.ink, m_kategoriIro)));
  }
}

void frmMain::paintLamps() {
  const RunCells& c = m_engine->cells();
  for (int i = 0; i < 20; ++i) m_indicator->setBack(i, bgr(inkColour(c.lamps[static_cast<size_t>(i)], m_kategoriIro)));
}

void frmMain::clockTick() {
  const ClockTickResult r = m_engine->clockTick(monotonicMillis());
  m_keikaTime->setText(qs(r.keikaText));
  if (r.moveStrip) {
    const StripScroll sc = stripScroll(gamenSize());
    if (m_picture1TopTwips > sc.limit) {
      m_picture1TopTwips -= sc.step;
      m_picture1->move(m_picture1->x(), px(m_picture1TopTwips));
    }
  }
  if (r.abort.aborted) abortRun(r.abort);
}

void frmMain::lampTick() {
  if (m_engine->lampTick(runOptions())) paintLamps();
}

void frmMain::setKeyPreview(bool on) {
  if (on == m_keyPreview) return;
  m_keyPreview = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void frmMain::judgeKey(int code, int mask) {
  const RunOptions opt = runOptions();
  if (m_engine->opensCompactPopup(code, opt)) {
    m_menus[ix(MenuId::mnuEscape)]->exec(m_picture1->mapToGlobal(QPoint(0, 0)));
    if (!m_running) return;  // やり直し was chosen
  }
  m_engine->judgeKey(code, mask, monotonicMillis(), opt, m_keyResult);
  applyEffects(m_keyResult);
}

void frmMain::applyEffects(const KeyResult& r) {
  const RunCells& cells = m_engine->cells();
  bool escape = false, logEscape = false, finished = false;
  for (const Effect& e : r.effects) {
    switch (e.kind) {
      case Effect::MojiInk: m_lblMoji->setFore(e.index, bgr(inkColour(e.ink, m_kategoriIro))); break;
      case Effect::MojiBold: m_lblMoji->setBold(e.index, e.on); break;
      case Effect::MojiHide:
        m_lblMoji->setCellVisible(e.index, false);
        parkMojiCell(e.index);
        break;
      case Effect::KanaInk: m_lblKana->setFore(e.index, bgr(inkColour(e.ink, m_kategoriIro))); break;
      case Effect::Strip: paintStrip(); break;
      case Effect::StripSwap:
        for (int p = 0; p < RunKeys; ++p) m_lblMoji->setCellVisible(p, !cells.mojiHidden[static_cast<size_t>(p)]);
        break;
      case Effect::Guide: guideHyouji(); break;
      case Effect::GuideMissKey:
        if (m_shared.blnKeyGuid && m_hooks.colourGuideKey) {
          m_hooks.colourGuideKey(*this, e.index, ColourRed);
          if (e.aux == kKeyLeftShift || e.aux == kKeyRightShift) m_hooks.colourGuideKey(*this, e.aux, ColourRed);
        }
        break;
      case Effect::GuideBackSpace:
        if (m_shared.blnKeyGuid && m_hooks.colourGuideKey) m_hooks.colourGuideKey(*this, kKeyBackSpace, ColourRed);
        break;
      case Effect::LapClosed:
        m_lapTime[static_cast<size_t>(e.index)]->setText(qs(lapText(e.seconds)));
        if (compactMode()) m_speSuii->setBack(e.index, bgr(ColourLapClosed));
        break;
      case Effect::Miss: m_lblMissNo->setText(QString::number(e.aux)); break;
      case Effect::Beep: beep(); break;
      case Effect::ImeClose: setInputMethodEnabled(this, false); break;
      case Effect::Escape:
        escape = true;
        logEscape = e.aux == 1;
        break;
      case Effect::RunFinished: finished = true; break;
      case Effect::MissBox: showInMissBox(e.index); break;
      case Effect::Accepted:
      case Effect::SeparatorPassed:
      case Effect::BackSpaceCleared:
      case Effect::Aborted:
      case Effect::Swallow:
        break;
    }
  }
  if (escape) {
    if (logEscape) logInterrupted();
    ReadyJunbi();
  } else if (r.abort.aborted) {
    abortRun(r.abort);
  } else if (finished) {
    finishRun();
  }
}

void frmMain::guideHyouji() {
  if (!m_shared.blnKeyGuid || !m_hooks.colourGuideKey) return;
  if (m_hooks.restoreGuide) m_hooks.restoreGuide(*this);
  if (m_shared.settings.blnMissGuide) return;
  const RunState& r = m_engine->state();
  KeyNo k;
  if (r.YomiPos < 0 || r.YomiPos >= RunKeys || !KanaToKeyNo(r.strMoji[static_cast<size_t>(r.YomiPos)], k)) return;
  m_hooks.colourGuideKey(*this, k.bytKeyNo, ColourRed);
  if (k.lngShiftKey == kKeyLeftShift || k.lngShiftKey == kKeyRightShift)
    m_hooks.colourGuideKey(*this, k.lngShiftKey, ColourRed);
}

void frmMain::logInterrupted() {
  const RunState& r = m_engine->state();
  const std::string err = EscKiroku(m_shared.programFolder, localNow(), m_shared.settings.blnEscHozon,
                                    m_shared.KategoriNo, monotonicMillis(), r.KaishiJikoku, r.Konkai.Lap, m_shared.runCounters);
  if (!err.empty()) messageBox(this, qs(err));
}

void frmMain::abortRun(const AbortInfo& a) {
  setKeyPreview(false);
  if (a.logInterrupted) logInterrupted();
  ReadyJunbi();
  if (a.text.empty()) return;
  if (m_hooks.showWarning)
    m_hooks.showWarning(*this, qs(a.text));
  else
    messageBox(this, qs(a.text));
}

void frmMain::finishRun() {
  setKeyPreview(false);
  m_timer1->stop();
  m_timer3->stop();
  const RunResult res = m_engine->finishRun(wallNow(), runOptions());
  m_keikaTime->setText(qs(res.keikaText));
  if (!res.recorded) {
    ReadyJunbi();
    messageBox(this, qs(res.message));
    return;
  }
  m_label10->setText(qs(res.level.LevelStr));
  QFont lf = m_label10->font();
  lf.setFamily(qs(res.level.LevelFont));
  m_label10->setFont(lf);
  if (res.verdict.shown) {
    m_label9->setText(qs(res.verdict.text));
    m_label9->show();
  }
  paintLamps();
  const RunCells& c = m_engine->cells();
  for (int t = 0; t < 281; ++t)
    m_lblKana->setFore(t, bgr(inkColour(c.kanaInk[static_cast<size_t>(t)], m_kategoriIro)));
  m_lblMoji->setBold(RunKeys - 1, false);
  runRecordChainNow(res);
}

// ---- compact mode ---------------------------------------------------------------

void frmMain::parkMojiCell(int p) {
  const TwipRect& r = m_layout.lblMoji[static_cast<size_t>(p)];
  m_lblMoji->setRect(p, toPx({r.left, kParkedTop, r.width, r.height}));
}

void frmMain::showInMissBox(int yomiPos) {
  const TwipRect& cell = m_layout.lblMoji[static_cast<size_t>(std::clamp(yomiPos, 0, RunKeys - 1))];
  for (const MissBoxCell& m : missBoxCells(gamenSize(), m_compact.missBox, yomiPos, cell.width, cell.height)) {
    m_lblMoji->setRect(m.position, toPx(m.rect));
    m_lblMoji->setCellVisible(m.position, true);
    m_lblMoji->setBack(m.position, QColor());  // transparent over the box
    m_lblMoji->setBold(m.position, false);
  }
}

void frmMain::CompactHyouji() {
  menuBar()->hide();
  setMenuBarShortcutsActive(false);
  applyMenuStates();  // the menu bar's entries hidden, the pop-up's compact entries shown
  HyoujiOff();

  const TwipRect& lamp = m_layout.Indicator[0];
  m_compact = compactLayout(gamenSize(), lamp.width, lamp.height, m_shared.WakuH);
  const CompactLayout& c = m_compact;
  m_picture1->setGeometry(toPx(c.strip));
  m_picture1TopTwips = c.strip.top;
  m_picture1->show();
  m_lblBig->setGeometry(0, 0, px(c.strip.width), px(c.strip.height));
  m_lblBig->setPointSize(static_cast<int>(c.letterFont));
  for (int i = 0; i < 15; ++i) m_lblBig->setRect(i, toPx(c.letters[static_cast<size_t>(i)]));
  m_lblBig->setFore(0, bgr(ColourCountdownLetter));

  m_keikaTime->setGeometry(toPx(c.clock));
  m_keikaTime->setFont(fontPx(kPGothic, static_cast<int>(c.clockFont), false));
  m_keikaTime->setFrameShape(QFrame::NoFrame);
  applyDisplayOptions();
  m_keikaTime->setText(QStringLiteral(" 0.0 "));
  m_keikaTime->show();

  m_lblBack->setGeometry(toPx(c.missBox));
  for (int i = 0; i < 20; ++i) m_indicator->setRect(i, toPx(c.lamps[static_cast<size_t>(i)]));
  m_indicator->show();
  for (int j = 0; j < 8; ++j) m_speSuii->setRect(j, toPx(c.lapSquares[static_cast<size_t>(j)]));
  m_speSuii->setGeometry(m_indicator->geometry());
  m_speSuii->show();
  m_lblBack->show();

  m_start->setGeometry(toPx(c.ready));
  m_start->setFont(fontPx(kPGothic, static_cast<int>(c.readyFont), false));
  m_start->setText(QStringLiteral("ready"));
  // The outer size leaves the desktop's title bar out, as WakuW and WakuH do;
  // with the menu bar hidden only WakuW lies between it and the client area.
  m_client->setFixedSize(px(c.outerWidth - m_shared.WakuW), px(c.outerHeight));
  adjustSize();
}

void frmMain::CompactKirikae() {
  if (m_running) return;
  Settings& s = m_shared.settings;
  if (!compactMode()) {
    s.Settei[CompactMode] = 1;
    CompactHyouji();
    return;
  }
  s.Settei[CompactMode] = 0;
  menuBar()->show();
  setMenuBarShortcutsActive(true);
  applyMenuStates();
  m_picture1->hide();
  SizeLayout(gamenSize());  // window size, READY button, and the size-5 rule of the viewers
  m_lblBack->hide();
  m_speSuii->hide();
  // The miss box left some cells transparent.
  for (int p = 0; p < RunKeys; ++p) m_lblMoji->setBack(p, bgr(m_kategoriIro));
  m_start->setText(QStringLiteral("READY"));  // bold again from the size layout
  m_keikaTime->setFrameShape(QFrame::Box);    // bold again from the size layout
  applyDisplayOptions();
}

// ---- targets --------------------------------------------------------------------

void frmMain::buildTargetMenus() {
  QMenu* root = m_menus[ix(MenuId::mnuMokuhyou)];
  QMenu* popup = m_menus[ix(MenuId::mnuee)];
  if (!root || !popup) return;
  m_nashi = root->addAction(QString::fromUtf8(kTargetNashi));
  connect(m_nashi, &QAction::triggered, this, [this] { chooseTarget(-1, 0); });
  root->addSeparator();
  m_levelMenus[2] = root->addMenu(QString::fromUtf8(kTargetLevelS));
  m_levelMenus[1] = m_levelMenus[2]->addMenu(QString::fromUtf8(kTargetLevelX));
  m_levelMenus[0] = m_levelMenus[1]->addMenu(QString::fromUtf8(kTargetLevelZ));
  const auto& levels = levelTargets();
  for (int i = 0; i < kLevelTargetCount; ++i) {
    const int group = targetLevelGroup(i);
    QMenu* m = group < 0 ? root : m_levelMenus[static_cast<size_t>(group)];
    QAction* a = m->addAction(QString::fromUtf8(levels[static_cast<size_t>(i)].caption));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { chooseTarget(i, 0); });
    m_levelItems[static_cast<size_t>(i)] = a;
    if (i == kLevelTargetCount - 1) break;  // J has no line below it
    // The line below the last item of a submenu follows the submenu in its parent.
    const bool lastOfGroup = group >= 0 && targetLevelGroup(i + 1) != group;
    QMenu* lineMenu = lastOfGroup ? (group == 2 ? root : m_levelMenus[static_cast<size_t>(group + 1)]) : m;
    m_levelLines[static_cast<size_t>(i)] = lineMenu->addSeparator();
  }
  root->addSeparator();
  for (int k = 1; k <= 4; ++k) {
    QAction* a = root->addAction(QString::fromUtf8(kTargetBest[k]));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, k] { chooseTarget(-1, k); });
    m_bestItems[static_cast<size_t>(k)] = a;
  }
  m_nashi->setCheckable(true);
  m_nashiP = popup->addAction(QString::fromUtf8(kTargetNashiP));
  m_nashiP->setCheckable(true);
  connect(m_nashiP, &QAction::triggered, this, [this] { chooseTarget(-1, 0); });
  for (int k = 1; k <= 4; ++k) {
    QAction* a = popup->addAction(QString::fromUtf8(kTargetBestP[k]));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, k] { chooseTarget(-1, k); });
    m_bestItemsP[static_cast<size_t>(k)] = a;
  }
}

void frmMain::applyTargetMenus(float menuBest) {
  if (!m_nashi) return;
  const float best = m_tables->TimeTbl[0].Total;
  const TargetDisplay d = MokuhyouHyouji(m_sngMokuhyou, m_intMokuhyouShurui, best);
  m_sngMokuhyou = d.sngMokuhyou;
  m_label8->setText(qs(d.caption));
  m_label8->setToolTip(qs(d.tooltip));
  m_nashi->setChecked(d.nashiChecked);
  m_nashiP->setChecked(d.nashiChecked);
  for (int i = 0; i < kLevelTargetCount; ++i) m_levelItems[static_cast<size_t>(i)]->setChecked(i == d.checkedLevel);
  for (int k = 1; k <= 4; ++k) {
    m_bestItems[static_cast<size_t>(k)]->setChecked(k == d.checkedKind);
    m_bestItemsP[static_cast<size_t>(k)]->setChecked(k == d.checkedKind);
  }
  const TargetMenuState m = MokuhyouMenu(menuBest >= 0 ? menuBest : best);
  for (int i = 0; i < kLevelTargetCount; ++i) {
    m_levelItems[static_cast<size_t>(i)]->setEnabled(m.levelEnabled[static_cast<size_t>(i)]);
    if (QAction* line = m_levelLines[static_cast<size_t>(i)]) line->setVisible(i == m.separatorShown);
  }
  m_levelMenus[0]->menuAction()->setEnabled(m.zzEnabled);
  m_levelMenus[1]->menuAction()->setEnabled(m.xxEnabled);
  m_levelMenus[2]->menuAction()->setEnabled(m.sEnabled);
  for (int k = 1; k <= 4; ++k) {
    m_bestItems[static_cast<size_t>(k)]->setEnabled(m.bestRelativeEnabled);
    m_bestItemsP[static_cast<size_t>(k)]->setEnabled(m.bestRelativeEnabled);
  }
}

void frmMain::chooseTarget(int levelIndex, int kind) {
  const float best = m_tables->TimeTbl[0].Total;
  if (levelIndex >= 0) {
    m_sngMokuhyou = levelTargets()[static_cast<size_t>(levelIndex)].secondsPerLap;
    m_intMokuhyouShurui = 0;
  } else if (kind > 0) {
    m_sngMokuhyou = bestRelativeTarget(kind, best);
    m_intMokuhyouShurui = kind;
  } else {
    m_sngMokuhyou = 0;
    m_intMokuhyouShurui = 0;
    m_label8->setText(QString());
  }
  const std::string err = ZenHozonNow();
  if (!err.empty()) messageBox(this, qs(err));
  ReadyJunbi();
}

std::string frmMain::ZenHozonNow() {
  Settings& s = m_shared.settings;
  const QRect f = frameGeometry();
  s.lngTop = pixelsToTwips(f.top());
  s.lngLeft = pixelsToTwips(f.left());
  s.KategoriNo = static_cast<uint8_t>(m_shared.KategoriNo);
  ZenHozonInput in;
  in.sngMokuhyou = m_sngMokuhyou;
  in.intMokuhyouShurui = m_intMokuhyouShurui;
  in.LastName = m_LastName;
  in.strKyuKeisaiMei = m_strKyuKeisaiMei;
  in.lngKyuShinkiKoushin = m_lngKyuShinkiKoushin;
  return ZenHozon(m_shared.programFolder, m_shared.KategoriNo, m_tables->TimeTbl, m_tables->DtldTbl, in,
                  [this] { return saveSettings(m_shared.programFolder, m_shared.settings); });
}

// ---- start-up and exit --------------------------------------------------------

void frmMain::placeAtStartup() {
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  const QSize outer = frameGeometry().size();
  const WinRect r = startupPosition(m_shared.settings.lngTop, m_shared.settings.lngLeft,
                                    pixelsToTwips(screen.width()), pixelsToTwips(screen.height()),
                                    pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
  move(static_cast<int>(r.left / kTwipsPerPixel), static_cast<int>(r.top / kTwipsPerPixel));
}

void frmMain::startProgramsFromSettings() {
  // What the user named in the settings file (a program, a document or an
  // address), opened as the desktop opens it; never through a shell. One that
  // cannot be opened is passed over without a message.
  for (int n : {KidouAppPath1, KidouAppPath2, KidouAppPath3}) {
    const std::string& path = m_shared.settings.SetteiStr[static_cast<size_t>(n)];
    if (!path.empty()) openNamedByUser(qs(path));
  }
}

bool frmMain::startUp(const std::vector<std::string>& arguments) {
  SharedState& sh = m_shared;
  const auto& folder = sh.programFolder;
  // Frame: the client area below the menu bar is laid out by this window; the
  // allowance holds the menu bar (the desktop's frame is outside the program).
  sh.WakuW = 0;
  sh.WakuH = pixelsToTwips(menuBar()->sizeHint().height());

  makeRecordFilesWritable(folder);
  prepareHistoryFolder(folder);
  prepareLaunchLogFolder(folder);
  const LocalTime now = localNow();
  m_programRun = startProgramRun(now, monotonicMillis());
  m_sngShiyouJikan = now.secondsSinceMidnight;
  std::error_code ec;
  m_rankingFile = std::filesystem::exists(findFileNoCase(folder, kRankingFile), ec);

  SettingsLoad load = loadSettings(folder);
  if (!load.writeError.empty()) messageBox(this, qs(load.writeError));
  if (load.damagedLine > 0)
    messageBox(this, QStringLiteral("設定ファイルの %1 行目から先を読み込めなかったため、初期値を使います。")
                         .arg(load.damagedLine) +
                         (load.source == SettingsSource::Read
                              ? QStringLiteral("\n元のファイルは %1 として残してあります。").arg(QString::fromUtf8(kSettingsBackupFile))
                              : QString()));
  sh.settings = load.settings;
  startProgramsFromSettings();
  correctSettings(sh.settings);
  sh.KategoriNo = sh.settings.KategoriNo;

  // The font items offer the faces that can be shown: installed under their
  // own name or mapped onto an installed face.
  const QStringList families = QFontDatabase::families();
  auto available = [&families](const QString& name) {
    return families.contains(name) || !QFont::substitutes(name).isEmpty();
  };
  m_fontMincho = available(QStringLiteral("ＭＳ Ｐ明朝"));
  m_fontUiGothic = available(QStringLiteral("MS UI Gothic"));

  SizeLayout(gamenSize());
  placeAtStartup();
  ReadyJunbi();
  show();

  const CommandLine cl = classifyCommandLine(commandLineText(arguments));
  if (cl.kind == CommandLineKind::TwoFiles)
    messageBox(this, QStringLiteral("参照できるファイルはひとつだけです。"));
  sh.ReplayFile.clear();
  if (cl.kind == CommandLineKind::DetailFile && windowAvailable(Opens::FormD)) {
    sh.ReplayFile = cl.ReplayFile;
    sh.ShousaiMode = 1;
    m_hooks.windows.at(Opens::FormD)(*this, MenuId::None, false);
    return false;
  }
  return true;
}

void frmMain::runExitSteps() {
  if (m_exitDone) return;
  m_exitDone = true;
  setKeyPreview(false);
  if (m_engine->phase() == RunPhase::Running) logInterrupted();
  m_timer1->stop();
  m_timer2->stop();
  m_timer3->stop();
  const std::string saved = ZenHozonNow();
  if (!saved.empty()) messageBox(this, qs(saved));
  // The launch log and the text export have no message of their own: the
  // program ends whatever happens to them.
  appendKidouLog(m_shared.programFolder, m_programRun, localNow(), monotonicMillis(), m_shared.runCounters,
                 m_shared.settings.blnEscHozon);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  std::error_code ec;
  std::filesystem::remove(findFileNoCase(m_shared.programFolder, kDetailText), ec);
}

void frmMain::runRecordChainNow(const RunResult& res) {
  ChainSettings cfg;
  cfg.folder = m_shared.programFolder;
  cfg.KategoriNo = m_shared.KategoriNo;
  cfg.CompactMode = compactMode();
  cfg.BackSpaceMode = m_shared.settings.BackSpaceMode;
  cfg.ShousaiNashi = m_shared.settings.ShousaiNashi;
  cfg.sngMokuhyou = m_sngMokuhyou;
  cfg.intMokuhyouShurui = m_intMokuhyouShurui;
  cfg.LastName = m_LastName;
  cfg.strKyuKeisaiMei = m_strKyuKeisaiMei;
  cfg.lngKyuShinkiKoushin = m_lngKyuShinkiKoushin;
  cfg.blnAtoIkkai = m_blnAtoIkkai;

  ChainHooks hooks;
  hooks.resultDialog = [this](const ResultDialogData& d) -> std::string {
    m_shared.RankInNo = d.RankInNo;
    m_shared.DouchakuSu = d.DouchakuSu;
    m_shared.Douchaku = d.Douchaku;
    return m_hooks.resultDialog ? m_hooks.resultDialog(*this, d) : d.defaultName;
  };
  hooks.saveSettings = [this] {
    Settings& s = m_shared.settings;
    const QRect f = frameGeometry();
    s.lngTop = pixelsToTwips(f.top());
    s.lngLeft = pixelsToTwips(f.left());
    s.KategoriNo = static_cast<uint8_t>(m_shared.KategoriNo);
    return saveSettings(m_shared.programFolder, s);
  };
  hooks.returnToReady = [this] { ReadyJunbi(); };
  hooks.openResultWindow = [this](bool top15) {
    if (top15) {
      m_shared.TopFromMenu = false;
      if (windowAvailable(Opens::FormT)) m_hooks.windows.at(Opens::FormT)(*this, MenuId::None, false);
    } else {
      m_shared.ShousaiMode = 2;
      if (windowAvailable(Opens::FormD)) m_hooks.windows.at(Opens::FormD)(*this, MenuId::None, false);
    }
  };
  const ChainResult out =
      runRecordChain(*m_tables, m_engine->state(), res, cfg, localNow(), m_shared.runCounters, hooks);
  m_shared.RankInNo = out.rank.RankInNo;
  m_shared.DouchakuSu = out.rank.DouchakuSu;
  m_shared.Douchaku = false;
  m_LastName = out.LastName;
  for (const std::string& m : out.messages) messageBox(this, qs(m));
  if (out.rebuildTargetMenu) applyTargetMenus(out.targetMenuBest);
  if (out.quit) {
    messageBox(this, QString::fromUtf8(kQuitAfterRunText));
    close();
  }
}

void frmMain::closeEvent(QCloseEvent* event) {
  runExitSteps();
  event->accept();
}

}  // namespace yomi
