/*
 * Builds the menu bar and pop-up menus from the menuTree() table and drives them, keeping each
 * entry's QMenu and QAction in arrays indexed by MenuId. applyMenuStates recomputes caption,
 * enabled, checked and visible for every entry from a MenuContext snapshot of the window and
 * settings, and onMenu ends with it, so each command is followed by a full refresh. onMenu either
 * changes a setting directly or hands off to ReadyJunbi, the size or compact layout, or a window
 * opener from the hooks table. While READY has focus, the event filter turns Esc, Enter and idle
 * hotkeys into these same commands; once key preview is on, the filter sends every key of the
 * window to judgeKey instead.
 */
#include "main/frmMain.h"
// The menu bar, the pop-up menus and the keys READY answers.

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "common/Clock.h"
#include "common/DateTime.h"
#include "common/FolderList.h"
#include "common/Messages.h"
#include "common/KanaKey.h"
#include "main/MainView.h"
#include "main/Startup.h"
#include "platform/Keys.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include "main/frmMainParts.h"

namespace yomi {

using namespace mainwin;

// ---- menus --------------------------------------------------------------------

bool frmMain::windowAvailable(Opens w) const { return w == Opens::None || m_hooks.windows.count(w) > 0; }

// Entries whose window has no opener are skipped. A child's parentMenu is read from m_menus, so
// menuTree must list each parent before its children.
void frmMain::buildMenus() {
  for (const MenuEntry& e : menuTree()) {
    if (!windowAvailable(e.opens)) continue;
    const QString caption = QString::fromUtf8(e.caption);
    QMenu* parentMenu = e.parent == MenuId::None ? nullptr : m_menus[ix(e.parent)];
    switch (e.kind) {
      // Menu-bar roots are not put on the bar here; the second pass below adds only those that
      // ended up with an item.
      case MenuKind::MenuBarRoot: {
        QMenu* m = new QMenu(caption, this);
        m_menus[ix(e.id)] = m;
        m_actions[ix(e.id)] = m->menuAction();
        break;
      }
      // A pop-up root has no action of its own. keepReadyFocus is queued with a zero timer so it
      // runs after the menu has closed and focus has settled.
      case MenuKind::PopupRoot:
        m_menus[ix(e.id)] = new QMenu(this);
        connect(m_menus[ix(e.id)], &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, &frmMain::keepReadyFocus); });
        break;
      case MenuKind::Submenu: {
        QMenu* m = parentMenu->addMenu(caption);
        m_menus[ix(e.id)] = m;
        m_actions[ix(e.id)] = m->menuAction();
        break;
      }
      case MenuKind::Separator: {
        QAction* a = parentMenu->addSeparator();
        // MenuId::Separator is shared by all unnamed separators; only named ones get an action
        // slot, so applyMenuStates can hide them.
        if (e.id != MenuId::Separator) m_actions[ix(e.id)] = a;
        break;
      }
      case MenuKind::Item: {
        QAction* a = parentMenu->addAction(caption);
        a->setCheckable(isCheckItem(e.id));
        // Each shortcut is also kept with its text in m_shortcuts, so setMenuBarShortcutsActive
        // can clear it and put it back.
        if (*e.shortcut) {
          a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
          a->setShortcutContext(Qt::WindowShortcut);
          m_shortcuts.emplace_back(a, e.shortcut);
        }
        const MenuId id = e.id;
        // The id is captured by value, so each action reports its own entry to onMenu.
        connect(a, &QAction::triggered, this, [this, id] { onMenu(id); });
        m_actions[ix(e.id)] = a;
        break;
      }
    }
  }
  buildTargetMenus();
  // A menu left without items (none of its windows has an opener in the
  // hooks, as with the hooks a test gives) is left out of the menu bar.
  for (const MenuEntry& e : menuTree()) {
    if (e.kind != MenuKind::MenuBarRoot) continue;
    QMenu* m = m_menus[ix(e.id)];
    bool hasItem = false;
    // A menu holding only separators counts as empty.
    for (QAction* a : m->actions()) hasItem = hasItem || !a->isSeparator();
    if (hasItem) {
      menuBar()->addMenu(m);
    } else {
      // Null slots make action(), menu() and applyMenuStates skip the dropped menu.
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
  // A top run exists when the first row's first lap is above zero; each of the four detail tables
  // counts when its total time is above zero.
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
  // menuTree order puts a parent before its children, so effective[parent] is already set.
  // Example: if the pop-up root is disabled, an item the states mark enabled still ends up
  // disabled.
  for (const MenuEntry& e : menuTree()) {
    if (e.id == MenuId::Separator) continue;
    bool on = stateOf(states, e.id).enabled;
    if (e.parent != MenuId::None) on = on && effective[ix(e.parent)];
    effective[ix(e.id)] = on;
    QAction* a = m_actions[ix(e.id)];
    // Entries without an action (filtered out or dropped as empty) still record their effective
    // state above, for their children.
    if (!a) continue;
    const MenuItemState& st = stateOf(states, e.id);
    // Separators take only visibility; caption, enabled and checked apply to menus and items.
    if (e.kind != MenuKind::Separator) {
      const QString caption = QString::fromUtf8(st.caption.c_str());
      // The caption is set only when it changed, which spares a relabel on each refresh.
      if (a->text() != caption) a->setText(caption);
      a->setEnabled(on);
      if (a->isCheckable()) a->setChecked(st.checked);
    }
    a->setVisible(st.visible);
  }
}

// An empty key sequence turns a shortcut off while the menu bar is hidden in compact mode; the
// stored text restores it.
void frmMain::setMenuBarShortcutsActive(bool active) {
  m_shortcutsActive = active;
  for (auto& [a, text] : m_shortcuts)
    a->setShortcut(active ? QKeySequence(QString::fromLatin1(text)) : QKeySequence());
}

void frmMain::onMenu(MenuId id) {
  using M = MenuId;
  Settings& s = m_shared.settings;
  switch (id) {
    // yarinaoshi logs the run as interrupted when the engine is still running, then returns to
    // READY.
    case M::mnuYarinaoshi:
    case M::mnuYarinaoshiP:
    case M::mnucc:
      yarinaoshi();
      break;
    case M::mnuEnd:
    case M::mnuEndb:
      // Returns without the menu refresh, as the window is closing.
      close();
      return;
    // The category is the offset from mnuKisoJouyou, which relies on the four items being
    // consecutive in MenuId: mnuKakuchouH gives 2.
    case M::mnuKisoJouyou: case M::mnuKakuchouA: case M::mnuKakuchouH: case M::mnuKakuchouO:
      chooseCategory(static_cast<int>(id) - static_cast<int>(M::mnuKisoJouyou));
      break;
    // The same four categories from the pop-up menu, counted from mnuKisoJouyouP.
    case M::mnuKisoJouyouP: case M::mnuKakuchouAP: case M::mnuKakuchouHP: case M::mnuKakuchouOP:
      chooseCategory(static_cast<int>(id) - static_cast<int>(M::mnuKisoJouyouP));
      break;
    case M::mnuRenshuu:
      // A running run goes back to READY first, without being logged.
      if (m_running) ReadyJunbi();
      openWindow(id, false);
      break;
    case M::mnuTopL:
    case M::mnuTopLP:
      // Marks the top list as opened from a menu; the record chain sets this false when it opens
      // the list itself.
      m_shared.TopFromMenu = true;
      // Pop-up (P) items pass keepOnScreen true to the opener.
      openWindow(id, id == M::mnuTopLP);
      break;
    case M::mnuTop99:
    case M::mnuTop99P:
      if (m_hooks.top99) m_hooks.top99(*this);
      break;
    // Each detail item sets the shared detail mode before its window opens.
    case M::mnuKako10: case M::mnuKako10P: m_shared.ShousaiMode = ShousaiLast; openWindow(id, id == M::mnuKako10P); break;
    case M::mnuBest: case M::mnuBestP: m_shared.ShousaiMode = ShousaiBest; openWindow(id, id == M::mnuBestP); break;
    case M::mnuFewMiss: case M::mnuFewMissP: m_shared.ShousaiMode = ShousaiFewMiss; openWindow(id, id == M::mnuFewMissP); break;
    case M::mnuNoMiss: case M::mnuNoMissP: m_shared.ShousaiMode = ShousaiNoMiss; openWindow(id, id == M::mnuNoMissP); break;
    case M::mnuSougouP: case M::mnuRenJissekiP:
      openWindow(id, true);
      break;
    case M::mnuRom: case M::mnuSougou: case M::mnuRenJisseki: case M::mnuZenrireki: case M::mnuKidou:
    case M::mnuZenkoku: case M::mnuKeikaTime: case M::mnuIndicator: case M::mnuNigateSettei:
    case M::mnuMissJougen: case M::mnuWeb: case M::mnuMail:
      openWindow(id, false);
      break;
    case M::mnuGuid:
      // The hook is asked to open when the guide is off and to close when it is on; its answer is
      // the new flag.
      if (m_hooks.keyGuide) m_shared.blnKeyGuid = m_hooks.keyGuide(*this, !m_shared.blnKeyGuid);
      keepReadyFocus();
      break;
    case M::mnuPoint1: case M::mnuPoint2: case M::mnuPoint3: case M::mnuPoint4: case M::mnuPoint5:
      // Sizes run 1 to 5 from the offset: mnuPoint3 gives 3.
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
      // The countdown length comes from the item's entry in the countdown table.
      s.bytCountDown = static_cast<uint8_t>(countdownFromItem(id).bytCountDown);
      break;
    // m_blnAtoIkkai goes to the record chain at the end of a run.
    case M::mnuConti: m_blnAtoIkkai = false; break;
    case M::mnuOnce: m_blnAtoIkkai = true; break;
    case M::mnuNormal:
      // Switches between compact and normal mode; CompactKirikae does nothing while a run is on.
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

// Does nothing when no opener is registered. The refresh afterwards picks up whatever the window
// changed.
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
  // The full-size layout is always redone; compact mode is then laid out on top of it.
  SizeLayout(size);
  if (compactMode()) CompactHyouji();
}

void frmMain::chooseFont(int index) {
  const FontPair f = fontPair(index);
  m_shared.settings.SetteiStr[MojiFont] = f.mojiFont;
  m_shared.settings.SetteiStr[YomiFont] = f.yomiFont;
  // Both fonts come from one pair; ReadyJunbi redraws the cells with them.
  ReadyJunbi();
}

void frmMain::openReadMe() {
  // A case-insensitive match in the program folder comes first, then the file beside the installed
  // program.
  const std::filesystem::path inFolder = findFileNoCase(m_shared.programFolder, kReadMe);
  const std::filesystem::path beside = installFolder() / kReadMe;
  // The error_code overloads keep exists from throwing; a failed check reads as the file not being
  // there.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::exists(inFolder, ec) ? inFolder : beside;
  if (!std::filesystem::exists(file, ec)) {
    messageBox(this, QString::fromUtf8(kMsgReadMeMissing));
    return;
  }
  openDocument(file);
}

// The message shows either when openWithDefault fails at once or when the opener reports failure
// later through the callback; the QPointer keeps a late report from touching a destroyed window.
void frmMain::openDocument(const std::filesystem::path& file) {
  const QString name = QString::fromStdString(file.string());
  const QString cannot = QString::fromUtf8(kMsgCannotOpen).arg(name);
  // The opener may also say so after it started.
  const QPointer<frmMain> self(this);
  if (!openWithDefault(name, [self, cannot] {
        if (self) messageBox(self, cannot);
      }))
    messageBox(this, cannot);
}

void frmMain::setPopupCaptions() {
  // The elapsed caption is rebuilt from the time of day and the usage time just before each
  // pop-up, so it is current when shown.
  m_elapsedCaption = elapsedCaption(localNow().secondsSinceMidnight, m_sngShiyouJikan);
  applyMenuStates();
}

void frmMain::showTimeaAt(const QPoint& global) {
  setPopupCaptions();
  m_menus[ix(MenuId::mnuTimea)]->popup(global);
}

// With READY enabled the Timea menu opens; in compact mode during a run the Escape menu opens;
// otherwise a right click does nothing.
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
      // In compact mode the menu opens at the strip's corner, otherwise at Label1's top-left from
      // the layout.
      const QWidget* anchor = compactMode() ? m_picture1 : static_cast<QWidget*>(m_label1);
      const QPoint corner = compactMode() ? QPoint(0, 0) : pxRect(m_layout.Label1[0]).topLeft();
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
      // The hotkey names a menu item; it fires only through an enabled action, so a key for a list
      // without data does nothing.
      QAction* a = action(h.needs);
      if (a && a->isEnabled()) a->trigger();
      return;
    }
    case IdleAction::Sougou:
      // The P items open the window with keepOnScreen true.
      onMenu(MenuId::mnuSougouP);
      return;
    case IdleAction::RenJisseki:
      onMenu(MenuId::mnuRenJissekiP);
      return;
  }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // Key preview sees key presses for any widget of this window and swallows them all; keys in
  // other top-level windows pass through.
  if (m_keyPreview && event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // From GO every key of the main window is judged before its controls see it.
    const VirtualKey k = translateKey(static_cast<QKeyEvent*>(event));
    judgeKey(k.code, k.mask);
    return true;
  }
  // Without key preview, only the READY button's own keys are judged here.
  if (watched == m_start && event->type() == QEvent::KeyPress) {
    const VirtualKey k = translateKey(static_cast<QKeyEvent*>(event));
    if (k.code == vk::Esc) {
      ReadyJunbi();
      return true;
    }
    // Enter with a modifier falls through to the hotkey check.
    if (k.code == vk::Enter && k.mask == 0) {  // Enter presses the focused button, as Space does
      Start_Click();
      return true;
    }
    // Keys that are not hotkeys, Space among them, reach the button as usual.
    const IdleHotkey h = idleHotkey(k.code, k.mask, compactMode());
    if (h.action != IdleAction::None) {
      handleReadyKey(k.code, k.mask);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace yomi
