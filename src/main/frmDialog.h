#pragma once
// The result dialog of normal mode: the place reached, stars and sparkle, and
// the name box for the first 15 slots.
#include <QDialog>
#include <QImage>
#include <QString>
#include <array>

#include "main/DialogLayout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class QTimer;

namespace yomi {

class frmDialog : public QDialog {
  Q_OBJECT
 public:
  // rankInName: the default name shown in the box.
  frmDialog(QWidget* parent, const ResultDialogLayout& layout, int gamenSize, const QString& rankInName);

  // The name when the dialog was closed with OK or Enter and the name was
  // valid; otherwise the default it was given.
  QString RankInName() const { return m_rankInName; }
  bool hintShown() const;
  QLineEdit* nameBox() const { return m_text1; }
  QPushButton* okButton() const { return m_command1; }
  QLabel* label(const char* name) const;

 signals:
  // OK was clicked with a valid name (the main window hides its strip).
  void okClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] bool tryAccept();
  void showHint();
  void blink();
  void sparkle();

  ResultDialogLayout m_layout;
  int m_gamenSize;
  QString m_rankInName;
  QLabel* m_label1;
  QLabel* m_label2;
  QLabel* m_label3;
  QLabel* m_label4;
  std::array<QLabel*, 2> m_hoshi{};
  QFrame* m_frame1;
  QLineEdit* m_text1;
  QPushButton* m_command1;
  QTimer* m_blinkTimer = nullptr;
  QTimer* m_sparkleTimer = nullptr;
  int m_starColour = 0;
  SparkleState m_sparkle;
  QImage m_trail;  // sparkle points stay where they were plotted
};

}  // namespace yomi
