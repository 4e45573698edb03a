#include "main/frmMain.h"
// Compact mode: the small window without a menu bar.

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

#include "common/DisplaySize.h"
#include "main/MainView.h"
#include "main/UiReadoutLabel.h"

#include "main/frmMainParts.h"

namespace yomi {

using namespace mainwin;

// ---- compact mode ---------------------------------------------------------------

void frmMain::parkMojiCell(int p) {
  const TwipRect& r = m_layout.lblMoji[static_cast<size_t>(p)];
  m_lblMoji->setRect(p, pxRect({r.left, kParkedTop, r.width, r.height}));
}

void frmMain::showInMissBox(int yomiPos) {
  const TwipRect& cell = m_layout.lblMoji[static_cast<size_t>(std::clamp(yomiPos, 0, RunKeys - 1))];
  for (const MissBoxCell& m : missBoxCells(gamenSize(), m_compact.missBox, yomiPos, cell.width, cell.height)) {
    m_lblMoji->setRect(m.position, pxRect(m.rect));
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
  m_picture1->setGeometry(pxRect(c.strip));
  m_picture1TopTwips = c.strip.top;
  m_picture1->show();
  m_lblBig->setGeometry(0, 0, px(c.strip.width), px(c.strip.height));
  m_lblBig->setPointSize(static_cast<int>(c.letterFont));
  for (int i = 0; i < StripLetters; ++i) m_lblBig->setRect(i, pxRect(c.letters[static_cast<size_t>(i)]));
  m_lblBig->setFore(0, bgr(ColourCountdownLetter));

  m_keikaTime->setGeometry(pxRect(c.clock));
  m_keikaTime->setFont(fontPx(pGothic(), static_cast<int>(c.clockFont), false));
  m_keikaTime->setFrameShape(QFrame::NoFrame);
  applyDisplayOptions();
  m_keikaTime->setText(QStringLiteral(" 0.0 "));
  m_keikaTime->show();

  m_lblBack->setGeometry(pxRect(c.missBox));
  for (int i = 0; i < LampCount; ++i) m_indicator->setRect(i, pxRect(c.lamps[static_cast<size_t>(i)]));
  m_indicator->show();
  for (int j = 0; j < LapCount; ++j) m_speSuii->setRect(j, pxRect(c.lapSquares[static_cast<size_t>(j)]));
  m_speSuii->setGeometry(m_indicator->geometry());
  m_speSuii->show();
  m_lblBack->show();

  m_start->setGeometry(pxRect(c.ready));
  m_start->setFont(fontPx(pGothic(), static_cast<int>(c.readyFont), false));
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

}  // namespace yomi
