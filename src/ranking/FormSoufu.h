#pragma once
// The record entry form: previews the entry of the user's best records, takes
// the handle name, new/update and the mailer mode, and on a click of the
// address puts the entry text on the clipboard.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "common/Settings.h"
#include "ranking/Entry.h"
#include "ranking/EntryLayout.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace yomi {

class FormSoufu : public QDialog {
  Q_OBJECT
 public:
  struct Options {
    int gamenSize = 4;
    EntryValues values;
    EntryConfig config;
    Settings* settings = nullptr;       // SetteiStr(0), Settei(0), blnMailerShudou
    std::string oldName;                // row 108 of the 基本常用語 top table
    int32_t oldFlag = 0;
    std::function<void()> closeKeyGuide;
  };
  FormSoufu(QWidget* parent, const Options& o);

  // After exec(): whether an entry was sent, and in which mailer mode.
  bool sent() const { return m_sent; }
  bool manualMailer() const { return m_manual; }

  QLineEdit* Text2() const { return m_text2; }
  QPlainTextEdit* Text1() const { return m_text1; }
  QLabel* Label1() const { return m_label1; }
  QLabel* Label4() const { return m_label4; }
  QLabel* Label6() const { return m_label6; }
  QLabel* Label3() const { return m_label3; }
  QLabel* Label8() const { return m_label8; }
  QRadioButton* Option1(int i) const { return m_option1[i]; }
  QRadioButton* Option2(int i) const { return m_option2[i]; }
  QPushButton* Command1() const { return m_command1; }
  void Label1_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void buildAddressPart();
  void buildPreview();
  void buildChoices();
  void buildRequest();
  void fillFromSettings();
  void Option1_Click(int index);
  void Option2_Click(int index);
  void linksBlue();

  Options m_o;
  FormSoufuLayout m_l;
  bool m_sent = false;
  bool m_manual = false;
  QLabel *m_label5, *m_label4, *m_label6, *m_label3, *m_label2, *m_label7, *m_label9, *m_label1, *m_label13;
  QLineEdit* m_text2;
  QPlainTextEdit* m_text1;
  QGroupBox *m_frame1, *m_frame2, *m_frame3;
  QRadioButton* m_option1[2];
  QRadioButton* m_option2[2];
  QLabel *m_label10, *m_label11_0, *m_label8, *m_label11_1, *m_label12;
  QPushButton* m_command1;
};

}  // namespace yomi
