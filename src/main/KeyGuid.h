#pragma once
// The on-screen kana keyboard: 52 coloured keys, always on top, never keeping
// the keyboard focus. The main window colours its keys.
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "main/DialogLayout.h"

class QPushButton;

namespace yomi {

class KeyGuid : public QWidget {
  Q_OBJECT
 public:
  // focusOwner: the window that keeps the keyboard focus (the main window).
  KeyGuid(QWidget* focusOwner, int gamenSize, const MainWindowGeometry& main);

  void setKeyColour(int key, int32_t colour);  // 0xBBGGRR
  // Every key back to the colour recorded when the guide opened.
  void restoreColours();
  int32_t keyColour(int key) const { return m_current[static_cast<size_t>(key)]; }
  // The keys' own colours as decimal text, recorded at opening (-1: system colour).
  const std::array<std::string, 52>& strKeyColor() const { return m_strKeyColor; }
  QPushButton* key(int i) const { return m_keys[static_cast<size_t>(i)]; }

 signals:
  // The guide closed (its close box or the menu item): blnKeyGuid off and the
  // menu caption back to "キーのガイドを表示(&G)".
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void paintKey(int i, int32_t colour);
  QWidget* m_focusOwner;
  std::array<QPushButton*, 52> m_keys{};
  std::array<int32_t, 52> m_current{};
  std::array<std::string, 52> m_strKeyColor;
};

}  // namespace yomi
