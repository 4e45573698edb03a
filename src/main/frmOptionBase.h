#pragma once
// Common frame of the option dialogs: fixed border, placed under the main
// window's menu bar, and Enter means OK and Esc Cancel whichever control has
// the focus.
#include <QDialog>
#include <QString>

#include "main/OptionDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace yomi {

class frmOptionBase : public QDialog {
  Q_OBJECT
 public:
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }

 protected:
  frmOptionBase(QWidget* parent, const QString& caption);
  // Places the dialog and sizes its client area; call after the controls exist.
  void place(const OptionWindow& w);
  // OK (or Enter): check and store; close when everything passed.
  virtual void SetteiKakutei() = 0;
  QPushButton* addButtons(const OptionControl& ok, const OptionControl& cancel);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

// Helpers shared by the option dialogs.
QLabel* optionLabel(QWidget* parent, const OptionControl& c, const QString& text, const char* family = "ＭＳ ゴシック");
void applyGeometry(QWidget* w, const OptionControl& c, const char* family = "MS UI Gothic");
// An entry that failed its check: the hint turns red with the check's message
// (rangeHint for a number out of range), and the box is emptied for a new try.
void showEntryError(QLabel* hint, QLineEdit* box, InputCheck check, const char* rangeHint);

}  // namespace yomi
