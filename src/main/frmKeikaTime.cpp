/*
 * Builds a dialog of three group boxes, each holding a show/hide radio pair for one entry of the
 * caller's settings table, checked from that entry (0 checks show). OK writes 0 for show or 1 for
 * hide back through the raw table pointer, calls the optional recolour callback and accepts, so
 * the table must outlive the dialog.
 */
#include "main/frmKeikaTime.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/Settings.h"
#include "platform/Widgets.h"

namespace yomi {

frmKeikaTime::frmKeikaTime(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height,
                           int32_t* settei, std::function<void()> recolour)
    : frmOptionBase(parent, QStringLiteral("経過タイム等表示設定")), m_settei(settei), m_recolour(std::move(recolour)) {
  const KeikaTimeLayout L = frmKeikaTimeLayout(gamenSize);
  const std::array<QString, 3> captions{QStringLiteral("経過タイム"), QStringLiteral("経過ラップタイム"),
                                        QStringLiteral("経過ミス回数")};
  const std::array<int, 3> entries{KeikaTimeOff, LapTimeOff, MissNoOff};
  for (size_t f = 0; f < 3; ++f) {
    auto* box = new QGroupBox(captions[f], this);
    applyGeometry(box, L.Frame[f]);
    auto* group = new QButtonGroup(box);
    auto* show = new QRadioButton(QStringLiteral("表示する"), box);
    auto* hide = new QRadioButton(QStringLiteral("表示しない"), box);
    applyGeometry(show, L.Option0);
    applyGeometry(hide, L.Option1);
    group->addButton(show);
    group->addButton(hide);
    (settei[entries[f]] == 0 ? show : hide)->setChecked(true);
    // Show sits at f*2 and hide at f*2+1, the order that option() and SetteiKakutei index by.
    m_options[f * 2] = show;
    m_options[f * 2 + 1] = hide;
  }
  addButtons(L.Command1, L.Command2);
  place(optionWindow(3600, 3390, L.factor, main, label5Height));
  m_ok->setFocus();
}

void frmKeikaTime::SetteiKakutei() {
  // Only the show buttons 0, 2 and 4 are read: each pair is exclusive, so an unchecked show means
  // hide.
  m_settei[KeikaTimeOff] = m_options[0]->isChecked() ? 0 : 1;
  m_settei[LapTimeOff] = m_options[2]->isChecked() ? 0 : 1;
  m_settei[MissNoOff] = m_options[4]->isChecked() ? 0 : 1;
  if (m_recolour) m_recolour();
  accept();
}

}  // namespace yomi
