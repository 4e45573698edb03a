/*
 * Builds the normal-mode result dialog from a layout given in twips, converted to pixels, and runs
 * its optional star blink and sparkle. Every way of accepting goes through tryAccept, which tests
 * the name and either stores it and accepts or shows the too-long hint and leaves the dialog open;
 * the OK button's click and an event filter on the name box and the button both reach it. The
 * blink timer recolours both stars, the sparkle timer plots into an off-screen image that
 * paintEvent draws, and finishing the dialog stops both.
 */
#include "main/frmDialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "common/Level.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {
constexpr const char* kPGothic = kFontPGothic;
constexpr const char* kGothic = kFontGothic;
constexpr const char* kUiGothic = "MS UI Gothic";

// The rectangle arrives in twips and the colour as a BGR value; the object name is what label()
// looks up, so labels kept in no member can still be found.
QLabel* makeLabel(QWidget* parent, const ControlLayout& c, const char* family, const char* objectName,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
  auto* l = new QLabel(qs(c.text), parent);
  l->setObjectName(QString::fromLatin1(objectName));
  l->setGeometry(pxRect(c.rect));
  l->setFont(programFont(family, c.fontSize, c.bold));
  l->setAlignment(align);
  setTextColour(l, bgr(c.colour));
  l->setVisible(c.visible);
  return l;
}
}  // namespace

frmDialog::frmDialog(QWidget* parent, const ResultDialogLayout& layout, int gamenSize, const QString& rankInName)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_layout(layout),
      m_gamenSize(gamenSize),
      m_rankInName(rankInName) {
  setWindowTitle(QStringLiteral("ヨミウチミナモ"));
  const TwipRect& w = layout.window;
  // The fixed client size is the layout's window size less kDialogFrameW and kDialogFrameH,
  // converted from twips.
  setFixedSize(px(w.width - kDialogFrameW), px(w.height - kDialogFrameH));
  move(px(w.left), px(w.top));

  m_label3 = makeLabel(this, layout.Label3, kPGothic, "Label3");
  m_hoshi[0] = makeLabel(this, layout.lblHoshi[0], kPGothic, "lblHoshi0");
  m_hoshi[1] = makeLabel(this, layout.lblHoshi[1], kPGothic, "lblHoshi1");
  m_label1 = makeLabel(this, layout.Label1, kPGothic, "Label1", Qt::AlignRight | Qt::AlignTop);
  m_label2 = makeLabel(this, layout.Label2, kPGothic, "Label2");
  m_label4 = makeLabel(this, layout.Label4, kGothic, "Label4");
  // The hint wraps within its laid-out width; its height is only ever grown to fit, never shrunk.
  m_label4->setWordWrap(true);
  // The substitute fonts run a little larger than the design's: let the hint
  // grow downwards rather than cut its last line.
  if (int need = m_label4->heightForWidth(m_label4->width()); need > m_label4->height())
    m_label4->resize(m_label4->width(), need);

  m_frame1 = new QFrame(this);
  m_frame1->setObjectName(QStringLiteral("Frame1"));
  m_frame1->setFrameShape(QFrame::Box);
  m_frame1->setFrameShadow(QFrame::Sunken);
  m_frame1->setGeometry(pxRect(layout.Frame1.rect));
  makeLabel(m_frame1, layout.Label5_0, kGothic, "Label5_0");
  makeLabel(m_frame1, layout.Label5_1, kGothic, "Label5_1");
  makeLabel(m_frame1, layout.Label6_0, kGothic, "Label6_0", Qt::AlignRight | Qt::AlignTop);
  makeLabel(m_frame1, layout.Label6_1, kGothic, "Label6_1", Qt::AlignRight | Qt::AlignTop);
  m_frame1->setVisible(layout.Frame1.visible);

  m_text1 = new QLineEdit(rankInName, this);
  m_text1->setObjectName(QStringLiteral("Text1"));
  m_text1->setGeometry(pxRect(layout.Text1.rect));
  m_text1->setFont(programFont(kGothic, layout.Text1.fontSize));
  m_text1->setEnabled(layout.nameAsked);
  if (!layout.nameAsked) setBackColour(m_text1, palette().color(QPalette::Button));
  m_text1->installEventFilter(this);

  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setGeometry(pxRect(layout.Command1.rect));
  m_command1->setFont(programFont(kUiGothic, layout.Command1.fontSize));
  // Not auto-default, so QDialog does not treat it as the default button; Enter and Space on it
  // are handled by the event filter installed next.
  m_command1->setAutoDefault(false);
  m_command1->installEventFilter(this);
  connect(m_command1, &QPushButton::clicked, this, [this] {
    if (tryAccept()) emit okClicked();
  });

  // Only the two blinking modes start a timer, ticking every 200 or 250 ms; any other mode leaves
  // the stars in their laid-out colour.
  if (layout.stars == StarMode::Blink200 || layout.stars == StarMode::Blink250) {
    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(layout.stars == StarMode::Blink200 ? 200 : 250);
    connect(m_blinkTimer, &QTimer::timeout, this, &frmDialog::blink);
    m_blinkTimer->start();
  }
  if (layout.sparkle) {
    // Made once at the dialog's fixed size and cleared to transparent, so the dialog shows through
    // wherever no point has been drawn.
    m_trail = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_trail.fill(Qt::transparent);
    m_sparkleTimer = new QTimer(this);
    m_sparkleTimer->setInterval(50);
    connect(m_sparkleTimer, &QTimer::timeout, this, &frmDialog::sparkle);
    m_sparkleTimer->start();
  }
  // Stops both timers once exec() returns, so nothing ticks while the object still lives for
  // RankInName().
  connect(this, &QDialog::finished, this, [this] {
    if (m_blinkTimer) m_blinkTimer->stop();
    if (m_sparkleTimer) m_sparkleTimer->stop();
  });

  if (layout.nameAsked) {
    m_text1->setFocus();
    m_text1->selectAll();
  } else {
    m_command1->setFocus();
  }
}

// findChild searches all descendants, so labels inside Frame1 are found too; nullptr for an
// unknown name.
QLabel* frmDialog::label(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name)); }

bool frmDialog::hintShown() const { return m_label4->text() == QString::fromUtf8(kNameHintTooLong); }

void frmDialog::showHint() {
  m_label4->setText(QString::fromUtf8(kNameHintTooLong));
  setTextColour(m_label4, bgr(kNameHintColour));
  m_label4->setVisible(true);
}

// An invalid name leaves m_rankInName at its default and the dialog open; a valid one is stored
// before accept() ends exec().
bool frmDialog::tryAccept() {
  const QString text = m_text1->text();
  if (!isValidRankInName(ss(text))) {
    showHint();
    return false;
  }
  m_rankInName = text;
  accept();
  return true;
}

// Handles key presses of the OK button and the name box. The length test runs before the key
// reaches the box and on every key, so an over-long name still lets Backspace and other keys
// through to shorten it, while Enter on it only shows the hint and does not close.
bool frmDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_command1 && key->key() == Qt::Key_Space) return true;  // Space never presses OK
    if (watched == m_command1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      if (tryAccept()) emit okClicked();
      return true;
    }
    if (watched == m_text1) {
      // The text before the key is tested: too long shows the hint and the key is
      // still taken; a valid text closes the dialog on Enter.
      if (!isValidRankInName(ss(m_text1->text()))) {
        showHint();
        return false;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        static_cast<void>(tryAccept());  // the text was found valid just above: it always closes
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Both stars always get the same colour, stepped on by nextStarColourIndex.
void frmDialog::blink() {
  m_starColour = nextStarColourIndex(m_starColour);
  for (QLabel* star : m_hoshi) setTextColour(star, bgr(paletteColour(m_starColour)));
}

// Every 50 ms sparkleTick advances m_sparkle and returns two points in twips and a colour; each is
// drawn as one pixel into the trail and never erased, so the trail keeps growing.
void frmDialog::sparkle() {
  SparklePoints p = sparkleTick(m_sparkle, m_gamenSize, m_layout.factor);
  QPainter painter(&m_trail);
  painter.setPen(QPen(bgr(paletteColour(p.colourIndex)), 1));
  painter.drawPoint(px(p.x1), px(p.y1));
  painter.drawPoint(px(p.x2), px(p.y2));
  update();
}

// The trail is drawn over the dialog's own background; child widgets paint afterwards over it, so
// points show only where no child covers them.
void frmDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!m_trail.isNull()) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_trail);
  }
}

}  // namespace yomi
