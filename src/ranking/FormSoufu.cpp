/*
 * Shows the record entry dialog: the handle name box, the greyed preview of the entry, the
 * new/update and mailer choices, and the request with the entrants' page. The constructor builds
 * the parts from formSoufuLayout and then fills them from the settings, which the dialog writes
 * back into directly: the mailer choice at once, the name and the kind only on a successful send.
 * Clicks on the two links arrive through the event filter; the address link runs Label1_Click,
 * which checks the input, copies the entry text to the clipboard and accepts. Hovering turns a
 * link white; moving elsewhere turns both blue.
 */
#include "ranking/FormSoufu.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Messages.h"
#include "platform/Clipboard.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/TextFit.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

// Colour numbers are in 0xBBGGRR order, as bgr reads them, so 0x0000FF is red.
constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;


QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const TwipRect& r, const QFont& font,
                  int32_t colour, bool wrap = false) {
  QLabel* l = new QLabel(text, parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setFont(font);
  // A negative colour leaves the text colour to the palette, as the two -1 labels in Frame3 use.
  if (colour >= 0) setTextColour(l, bgr(colour));
  l->setWordWrap(wrap);
  // Top-left alignment starts the text where the design put it, whatever the rectangle's height.
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setGeometry(pxRect(r));
  return l;
}

void setLinkColour(QLabel* l, int32_t c) { setTextColour(l, bgr(c)); }

}  // namespace

// CustomizeWindowHint with only the title and close hints leaves the other title-bar buttons off;
// the fixed-size hint keeps the layout's size.
FormSoufu::FormSoufu(QWidget* parent, const Options& o)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_o(o),
      m_l(formSoufuLayout(o.gamenSize)) {
  setObjectName(QStringLiteral("FormSoufu"));
  setWindowTitle(QStringLiteral("名前と記録のエントリー"));
  // Tracking delivers moves without a button held, which is what turns the links blue again once
  // the pointer leaves them.
  setMouseTracking(true);
  setFont(programFont("ＭＳ Ｐゴシック", m_l.font9));
  buildAddressPart();
  buildPreview();
  buildChoices();
  buildRequest();

  m_command1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  // Not an auto-default, so Enter in the name box does not press Cancel.
  m_command1->setAutoDefault(false);
  m_command1->setGeometry(pxRect(m_l.Command1));
  connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);

  // Filled last, because fillFromSettings needs every widget, both radio pairs and Label4
  // included.
  fillFromSettings();
}

// The instructions, the handle name box and the address to click.
void FormSoufu::buildAddressPart() {
  const QFont f9 = programFont("ＭＳ ゴシック", m_l.font9);
  const QFont windowFont = programFont("ＭＳ Ｐゴシック", m_l.font9);
  m_label5 = makeLabel(this, "Label5", QStringLiteral("下記アドレスをクリックすると、"), m_l.Label5, f9, 0x400000);
  m_label4 = makeLabel(this, "Label4", QStringLiteral("メールソフトが立ち上がると同時に"), m_l.Label4, f9, 0x400000);
  m_label6 = makeLabel(this, "Label6", qs(m_l.Label6Text), m_l.Label6, f9, 0xC00000);
  m_label3 = makeLabel(this, "Label3", qs(m_l.Label3Text), m_l.Label3, f9, 0xC00000);
  m_label2 = makeLabel(this, "Label2",
                       QStringLiteral("メールソフトが起動したら、メール本文に記録等を貼り付けて送信してください。"),
                       m_l.Label2, f9, 0x400000);
  m_label7 = makeLabel(this, "Label7", QStringLiteral("掲載名（ハンドル名）　："), m_l.Label7, windowFont, 0);
  m_text2 = new QLineEdit(this);
  m_text2->setObjectName(QStringLiteral("Text2"));
  m_text2->setFont(programFont("ＭＳ ゴシック", m_l.font975));
  // Limits the typing to 15 characters; the characters themselves are checked only when the
  // address is clicked.
  m_text2->setMaxLength(15);
  m_text2->setGeometry(pxRect(m_l.Text2));
  m_label9 = makeLabel(this, "Label9", QStringLiteral("click →"), m_l.Label9, windowFont, kWhite);
  QFont linkFont = programFont("ＭＳ Ｐゴシック", m_l.font975);
  linkFont.setUnderline(true);
  m_label1 = makeLabel(this, "Label1", QStringLiteral("E-mail : ") + qs(m_o.config.entryAddress), m_l.Label1, linkFont,
                       kBlue);
  m_label1->setToolTip(QStringLiteral(" クリック！"));
  m_label1->setCursor(Qt::PointingHandCursor);
  // Tracking lets the filter see moves over the link with no button held, so hovering can turn it
  // white.
  m_label1->setMouseTracking(true);
  m_label1->installEventFilter(this);
}

void FormSoufu::buildPreview() {
  m_text1 = new QPlainTextEdit(this);
  m_text1->setObjectName(QStringLiteral("Text1"));
  m_text1->setFont(programFont("ＭＳ ゴシック", m_l.font9));
  // The preview cannot be edited. Its font is fitted when its text is set:
  // the nine lines of the installed face at the design size are taller than
  // the box, and each is read before sending. Half the usual margin leaves
  // the font larger. It keeps the greyed look of a box that cannot be used,
  // and takes neither focus nor selection; its lines wrap at the box's width.
  m_text1->document()->setDocumentMargin(2);
  m_text1->setReadOnly(true);
  m_text1->setTextInteractionFlags(Qt::NoTextInteraction);
  m_text1->setFocusPolicy(Qt::NoFocus);
  m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette greyed = m_text1->palette();
  // Copies the Disabled colours into Active and Inactive for Text and Base, so the box looks
  // greyed while it stays enabled.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      greyed.setColor(group, role, greyed.color(QPalette::Disabled, role));
  m_text1->setPalette(greyed);
  m_text1->setGeometry(pxRect(m_l.Text1));
}

// New or update, and how the mailer starts.
void FormSoufu::buildChoices() {
  m_frame2 = new QGroupBox(this);
  m_frame2->setObjectName(QStringLiteral("Frame2"));
  m_frame2->setGeometry(pxRect(m_l.Frame2));
  m_frame1 = new QGroupBox(this);
  m_frame1->setObjectName(QStringLiteral("Frame1"));
  m_frame1->setGeometry(pxRect(m_l.Frame1));
  const char* const kinds[2] = {"新規", "更新"};
  const char* const mailers[2] = {"メーラーを自動起動させる", "メーラーを手動で起動する"};
  // Index 0 is new and the automatic mailer, index 1 update and the manual mailer, as
  // Option2_Click and Option1_Click read them.
  for (int i = 0; i < 2; ++i) {
    m_option2[i] = new QRadioButton(QString::fromUtf8(kinds[i]), m_frame2);
    m_option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
    m_option2[i]->setGeometry(pxRect(i ? m_l.Option2_1 : m_l.Option2_0));
    // clicked is emitted only by the user, not by setChecked, so fillFromSettings calls the
    // handlers itself.
    connect(m_option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    m_option1[i] = new QRadioButton(QString::fromUtf8(mailers[i]), m_frame1);
    m_option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    m_option1[i]->setGeometry(pxRect(i ? m_l.Option1_1 : m_l.Option1_0));
    connect(m_option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  m_label13 = makeLabel(this, "Label13", QStringLiteral("← 新規・更新の選択を間違えないように！"), m_l.Label13,
                        programFont("ＭＳ ゴシック", m_l.font9), 0xC00000);
}

// The request to first-time entrants, with the page of the entrants' list.
void FormSoufu::buildRequest() {
  const QFont f9 = programFont("ＭＳ ゴシック", m_l.font9);
  m_frame3 = new QGroupBox(QStringLiteral("お願い"), this);
  m_frame3->setObjectName(QStringLiteral("Frame3"));
  // Frame3 is watched only so that a move over the frame outside the link turns the links blue.
  m_frame3->setMouseTracking(true);
  m_frame3->installEventFilter(this);
  m_frame3->setGeometry(pxRect(m_l.Frame3));
  m_label10 = makeLabel(m_frame3, "Label10",
                        QStringLiteral("　ウェブランキングに初めて参加される方は、必ず下のＵＲＬにアクセスして参加者リスト"
                                       "をご覧になってください。"),
                        m_l.Label10, f9, -1, true);
  m_label11_0 = makeLabel(m_frame3, "Label11_0",
                          QStringLiteral("　参加者リストに、普段お使いのハンドル名がすでに登録されていた場合は、登録されて"
                                         "いないＨＮを考えて入力してください。"),
                          m_l.Label11_0, f9, -1, true);
  QFont pageFont = programFont("ＭＳ Ｐゴシック", m_l.font9);
  pageFont.setUnderline(true);
  m_label8 = makeLabel(m_frame3, "Label8", qs(m_o.config.entryPage), m_l.Label8, pageFont, kBlue);
  // Sizes Label8 to its address, so the clickable area covers the text rather than the whole
  // design rectangle.
  m_label8->adjustSize();
  m_label8->setCursor(Qt::PointingHandCursor);
  m_label8->setMouseTracking(true);
  m_label8->installEventFilter(this);
  m_label11_1 = makeLabel(m_frame3, "Label11_1",
                          QStringLiteral("　掲載名（ＨＮ）は、ランキングのレイアウトの都合上、半角英数１５文字以内、全角日本"
                                         "語１０文字以内で入力してください。"),
                          m_l.Label11_1, f9, 0x400000, true);
  m_label12 = makeLabel(m_frame3, "Label12",
                        QStringLiteral("　記録を送信する前に、必ず「参加方法」等をお読みください。"), m_l.Label12, f9,
                        kRed, true);
}

void FormSoufu::fillFromSettings() {
  // The old store of the handle name fills an empty name (kept even when the
  // form is cancelled).
  Settings& s = *m_o.settings;
  // Only an empty stored name is filled, and the old new/update flag comes with it, so the pair
  // stays together.
  if (s.SetteiStr[KeisaiMei].empty()) {
    s.SetteiStr[KeisaiMei] = m_o.oldName;
    s.Settei[ShinkiKoushin] = m_o.oldFlag;
  }
  m_text2->setText(qs(s.SetteiStr[KeisaiMei]));
  // Without the last line's break, which would open an empty line to scroll to.
  QString preview = qs(previewText(m_o.values, s.SetteiStr[KeisaiMei]));
  if (preview.endsWith(QLatin1String("\r\n"))) preview.chop(2);
  m_text1->setPlainText(preview);
  // Fitted after the text is set, since the font depends on how many lines the text wraps to in
  // the box.
  fitPlainTextIn(*m_text1, programFont("ＭＳ ゴシック", m_l.font9));
  m_option1[s.blnMailerShudou ? 1 : 0]->setChecked(true);
  // Run by hand because setChecked does not emit clicked; this also writes the mailer choice back
  // into the settings.
  Option1_Click(s.blnMailerShudou ? 1 : 0);
  m_option2[s.Settei[ShinkiKoushin] != 0 ? 1 : 0]->setChecked(true);
  Option2_Click(s.Settei[ShinkiKoushin] != 0 ? 1 : 0);
}

void FormSoufu::Option1_Click(int index) {
  // Written at once, so the mailer choice stays even when the form is cancelled, unlike the name
  // and the kind.
  m_o.settings->blnMailerShudou = index == 1;
  setTextColour(m_option1[index], bgr(kRed));
  // The other button takes the dialog's normal button text colour back.
  setTextColour(m_option1[1 - index], palette().color(QPalette::ButtonText));
  QFont f = m_label4->font();
  // With the manual mailer Label4 is struck out and disabled; choosing the automatic one again
  // restores it.
  f.setStrikeOut(index == 1);
  m_label4->setFont(f);
  m_label4->setEnabled(index == 0);
}

// Only colours the choice; the kind is read from the checked button when the entry is sent.
void FormSoufu::Option2_Click(int index) {
  setTextColour(m_option2[index], bgr(kRed));
  setTextColour(m_option2[1 - index], palette().color(QPalette::ButtonText));
}

void FormSoufu::linksBlue() {
  setLinkColour(m_label1, kBlue);
  setLinkColour(m_label8, kBlue);
}

void FormSoufu::Label1_Click() {
  const QString typed = m_text2->text();
  // A name of only spaces is cleared and focused. The checks run as name, records, name
  // characters, address, and only the first failure is shown.
  if (typed.trimmed().isEmpty()) {
    m_text2->clear();
    m_text2->setFocus();
    messageBox(this, QString::fromUtf8(kMsgEnterHandleName));
    return;
  }
  if (!m_o.values.hasRecord) {
    messageBox(this, QString::fromUtf8(kMsgNoRecords));
    return;
  }
  // The name is used as typed, untrimmed, for the check, the entry text and the settings.
  const std::string name = ss(typed);
  const std::string problem = handleNameProblem(name);
  if (!problem.empty()) {
    messageBox(this, qs(problem));
    return;
  }
  if (m_o.config.entryAddress.empty()) {
    messageBox(this, QString::fromUtf8(kMsgNoEntryAddress));
    return;
  }
  Settings& s = *m_o.settings;
  // Read from the button, not from the settings, which change only below.
  const bool koushin = m_option2[1]->isChecked();
  const std::string text = entryText(m_o.values, name, koushin, s.blnMailerShudou, m_o.config.entryAddress);
  // The text must be on the clipboard before anything is stored or closed.
  if (!setClipboardText(qs(text))) {
    messageBox(this, QString::fromUtf8(kMsgClipboardFailed));
    return;
  }
  // Runs only once the clipboard holds the text, and only when the caller gave one.
  if (m_o.closeKeyGuide) m_o.closeKeyGuide();
  s.SetteiStr[KeisaiMei] = name;
  s.Settei[ShinkiKoushin] = koushin ? 1 : 0;
  // m_sent and m_manual keep the outcome after the dialog closes.
  m_sent = true;
  m_manual = s.blnMailerShudou;
  accept();
}

bool FormSoufu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    if (watched == m_label1 || watched == m_label8) {
      // Enter and each move over a link turn it white; Enter still reaches the label, while a move
      // is swallowed.
      setLinkColour(static_cast<QLabel*>(watched), kWhite);
      // A move must not go on to the window or the frame behind the link,
      // which would turn it blue again at once.
      return event->type() == QEvent::MouseMove;
    }
    // A move over Frame3 itself, outside its links, turns both blue again.
    if (watched == m_frame3 && event->type() == QEvent::MouseMove) linksBlue();
  }
  // A link acts on the release of the left button, and the event is consumed so the label does
  // nothing more with it.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == m_label1) {
      Label1_Click();
      return true;
    }
    // Without a configured page the release goes on to the default handling.
    if (watched == m_label8 && !m_o.config.entryPage.empty()) {
      // A page that does not open leaves nothing to undo: the link stays to be clicked again.
      static_cast<void>(openWithDefault(qs(m_o.config.entryPage)));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FormSoufu::mouseMoveEvent(QMouseEvent* event) {
  // Moves over the dialog itself turn both links blue; the filter keeps moves over a link from
  // reaching here.
  linksBlue();
  QDialog::mouseMoveEvent(event);
}

}  // namespace yomi
