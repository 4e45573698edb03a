/*
 * Builds the target choices into the main menu and a popup menu, keeps their checks and enabled
 * states in step with the current target, and applies a choice. buildTargetMenus must run first:
 * it fills the action pointers that the other two methods use, and applyTargetMenus does nothing
 * while m_nashi is still null. A choice from either menu goes to chooseTarget, which sets
 * m_sngMokuhyou and m_intMokuhyouShurui, saves at once and redraws through ReadyJunbi. Both menus
 * share these two fields.
 */
#include "main/frmMain.h"
// The target menu and the target read-out.

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "common/Messages.h"
#include "main/RecordUpdates.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"

#include "main/frmMainParts.h"

namespace yomi {

using namespace mainwin;

// ---- targets --------------------------------------------------------------------

void frmMain::buildTargetMenus() {
  QMenu* root = m_menus[ix(MenuId::mnuMokuhyou)];
  QMenu* popup = m_menus[ix(MenuId::mnuee)];
  if (!root || !popup) return;
  m_nashi = root->addAction(QString::fromUtf8(kTargetNashi));
  connect(m_nashi, &QAction::triggered, this, [this] { chooseTarget(-1, 0); });
  root->addSeparator();
  // The three level submenus nest inside each other: index 2 sits in the root, 1 inside 2, and 0
  // inside 1.
  m_levelMenus[2] = root->addMenu(QString::fromUtf8(kTargetLevelS));
  m_levelMenus[1] = m_levelMenus[2]->addMenu(QString::fromUtf8(kTargetLevelX));
  m_levelMenus[0] = m_levelMenus[1]->addMenu(QString::fromUtf8(kTargetLevelZ));
  const auto& levels = levelTargets();
  for (int i = 0; i < kLevelTargetCount; ++i) {
    const int group = targetLevelGroup(i);
    // A negative group puts the item straight into the root menu.
    QMenu* m = group < 0 ? root : m_levelMenus[static_cast<size_t>(group)];
    QAction* a = m->addAction(QString::fromUtf8(levels[static_cast<size_t>(i)].caption));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, i] { chooseTarget(i, 0); });
    m_levelItems[static_cast<size_t>(i)] = a;
    if (i == kLevelTargetCount - 1) break;  // J has no line below it
    // The line below the last item of a submenu follows the submenu in its parent.
    const bool lastOfGroup = group >= 0 && targetLevelGroup(i + 1) != group;
    // Example: if item i is the last of group 0 and item i+1 is in group 1, the line goes into
    // m_levelMenus[1]. For the last item of group 2 it goes into the root.
    QMenu* lineMenu = lastOfGroup ? (group == 2 ? root : m_levelMenus[static_cast<size_t>(group + 1)]) : m;
    m_levelLines[static_cast<size_t>(i)] = lineMenu->addSeparator();
  }
  root->addSeparator();
  // Best kinds are numbered 1 to 4, so the arrays are indexed from 1.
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
  // The display may adjust the stored target, so it is written back before the captions are set.
  const TargetDisplay d = MokuhyouHyouji(m_sngMokuhyou, m_intMokuhyouShurui, best);
  m_sngMokuhyou = d.sngMokuhyou;
  m_label8->setText(qs(d.caption));
  m_label8->setToolTip(qs(d.tooltip));
  m_nashi->setChecked(d.nashiChecked);
  m_nashiP->setChecked(d.nashiChecked);
  // An item is checked only when its index equals checkedLevel, so a value outside the range
  // leaves all of them unchecked.
  for (int i = 0; i < kLevelTargetCount; ++i) m_levelItems[static_cast<size_t>(i)]->setChecked(i == d.checkedLevel);
  for (int k = 1; k <= 4; ++k) {
    m_bestItems[static_cast<size_t>(k)]->setChecked(k == d.checkedKind);
    m_bestItemsP[static_cast<size_t>(k)]->setChecked(k == d.checkedKind);
  }
  // A negative menuBest means the recorded best from TimeTbl[0] decides which items are enabled.
  const TargetMenuState m = MokuhyouMenu(menuBest >= 0 ? menuBest : best);
  for (int i = 0; i < kLevelTargetCount; ++i) {
    m_levelItems[static_cast<size_t>(i)]->setEnabled(m.levelEnabled[static_cast<size_t>(i)]);
    // Only the separator whose index equals separatorShown stays visible. The last item has no
    // separator, so its slot is skipped.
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

// levelIndex -1 with kind 0 clears the target, and levelIndex -1 with kinds 1 to 4 sets a target
// relative to the best.
void frmMain::chooseTarget(int levelIndex, int kind) {
  const TargetChoice c = yomi::chooseTarget(levelIndex, kind, m_tables->TimeTbl[0].Total);
  m_sngMokuhyou = c.sngMokuhyou;
  m_intMokuhyouShurui = c.intMokuhyouShurui;
  if (c.sngMokuhyou == 0) m_label8->setText(QString());
  // The new target is saved immediately. If saving fails, a message is shown, but the read-out is
  // still refreshed.
  const std::string err = ZenHozonNow();
  if (!err.empty()) messageBox(this, qs(failuresMessage(kMsgFilesNotWritten, {err})));
  ReadyJunbi();
}

}  // namespace yomi
