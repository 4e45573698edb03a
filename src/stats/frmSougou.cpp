/*
 * Builds the overall best-results window: four category columns, the total points and level, and
 * either a scale between neighbouring levels or a message. The build methods only create named
 * labels from the layout; ShowSougou later finds them by name and fills them from m_view.
 * LoadSougou reads the saved bests for the current m_mode and turns them into that view, so each
 * F2 press rereads the folder for the next mode. Keys reach eventFilter from the window and its OK
 * button only.
 */
#include "stats/frmSougou.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/Kategori.h"
#include "common/Level.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {


// Fixed colours in the form bgr() converts, for the column dates, the scale lines, the
// neighbouring levels, the message and the class names.
constexpr int32_t kColumnDate = 0x404040;
constexpr int32_t kScaleColour = 0x800000;
constexpr int32_t kNeighbourColour = 0x400000;
constexpr int32_t kMessageColour = 0x000080;
constexpr int32_t kClassColour = 0x61370A;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The text defaults to empty for the labels ShowSougou fills later.
QLabel* addLabel(QWidget* parent, const QString& name, const TwipRect& r, const QFont& font, Qt::Alignment align,
                 const QString& text = {}) {
  auto* w = new QLabel(text, parent);
  w->setObjectName(name);
  w->setGeometry(pxRect(r));
  w->setFont(font);
  w->setAlignment(align);
  return w;
}

// A plain one-pixel box; the background fills only when asked, so an unfilled box shows what lies
// behind it.
void boxed(QLabel* w, bool background) {
  w->setFrameStyle(QFrame::Box | QFrame::Plain);
  w->setLineWidth(1);
  if (background) w->setAutoFillBackground(true);
}

}  // namespace

frmSougou::frmSougou(QWidget* parent, int gamenSize, const std::filesystem::path& folder)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_gamenSize(gamenSize),
      m_folder(folder),
      m_layout(sougouLayout(gamenSize)) {
  const SougouLayout& l = m_layout;
  const QFont plain = programFont(kFontPGothic, l.plainFont);
  setFont(plain);
  setFixedSize(px(l.clientWidth), px(l.clientHeight));
  // The frames are made first so every later label is stacked above them.
  buildFrames();
  buildColumns();
  buildTotal();
  buildScale();

  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setGeometry(pxRect(l.Command1));
  m_command1->setFont(plain);
  m_command1->setDefault(true);
  connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
  // Only OK and the window itself are filtered; OK holds the focus, so keys mostly arrive through
  // it.
  m_command1->installEventFilter(this);
  installEventFilter(this);

  // Fills everything for the starting mode before the window is shown.
  LoadSougou();
  m_command1->setFocus();
}

void frmSougou::buildFrames() {
  const QFont plain = programFont(kFontPGothic, m_layout.plainFont);
  auto frame = [&](const char* name, const TwipRect& r) {
    auto* g = new QGroupBox(this);
    g->setObjectName(QString::fromUtf8(name));
    g->setGeometry(pxRect(r));
    g->setFont(plain);
    setCaptionOnBorder(g);
    return g;
  };
  // Their titles are left empty here and set by ShowSougou from the view.
  m_frame2 = frame("Frame2", m_layout.Frame2);
  m_frame1 = frame("Frame1_0", m_layout.Frame1);
}

// The best of each category, one column each, under the switching hint.
void frmSougou::buildColumns() {
  const SougouLayout& l = m_layout;
  const QFont plain = programFont(kFontPGothic, l.plainFont);
  const QFont points = programFont(kFontPGothic, l.pointsFont);
  const QFont times = programFont(kFontPGothic, l.timeFont);
  // The hint stands on the upper frame's top edge like a second caption: it
  // hides the edge behind it.
  addLabel(this, QStringLiteral("Label14_1"), l.Label14, plain, kRight,
        QStringLiteral(" [F2]で通常⇔ミス３回以内⇔ノーミス切替 "))
      ->setAutoFillBackground(true);
  // Each category k makes three Label2 cells: header k, box 4+k and name 8+k, e.g. k=2 gives
  // Label2_2, Label2_6 and Label2_10.
  for (int k = 0; k < 4; ++k) {
    const SougouColumnRects& c = l.columns[static_cast<size_t>(k)];
    // The header background and the time, seconds and level texts share the category colour.
    const QColor colour = bgr(kKategori[static_cast<size_t>(k)].colour);
    QLabel* header = addLabel(this, QStringLiteral("Label2_%1").arg(k), c.header, plain, Qt::AlignCenter);
    header->setAutoFillBackground(true);
    setBackColour(header, colour);
    QLabel* box = addLabel(this, QStringLiteral("Label2_%1").arg(4 + k), c.box, plain, Qt::AlignCenter);
    boxed(box, false);
    QLabel* name = addLabel(this, QStringLiteral("Label2_%1").arg(8 + k), c.name, programFont(kFontGothic, l.plainFont),
                         Qt::AlignCenter, QString::fromUtf8(kKategori[static_cast<size_t>(k)].name));
    setTextColour(name, Qt::white);
    setTextColour(addLabel(this, QStringLiteral("lblTopTime%1").arg(k), c.time, times, kRight), colour);
    setTextColour(addLabel(this, QStringLiteral("Label3_%1").arg(k), c.byou, points, kLeft,
                        QStringLiteral("秒")),
                  colour);
    setTextColour(addLabel(this, QStringLiteral("lblTopLevel%1").arg(k), c.level, times, Qt::AlignCenter), colour);
    addLabel(this, QStringLiteral("Label4_%1").arg(k), c.pointLabel, plain, kLeft,
          QStringLiteral("ポイント"));
    // The points boxes are filled so nothing behind them shows through.
    boxed(addLabel(this, QStringLiteral("lblPoint%1").arg(k), c.points, points, kRight), true);
    setTextColour(addLabel(this, QStringLiteral("lblDate%1").arg(k), c.date, plain, Qt::AlignCenter), bgr(kColumnDate));
  }
}

// The points of the four together and the level they make.
void frmSougou::buildTotal() {
  const SougouLayout& l = m_layout;
  const QFont plain = programFont(kFontPGothic, l.plainFont);
  boxed(addLabel(this, QStringLiteral("Label5"), l.Label5, plain, Qt::AlignCenter), false);
  addLabel(this, QStringLiteral("Label4_4"), l.Label4_4, plain, kLeft, QStringLiteral("【ポイント】"));
  // ShowSougou writes v.total into Label1_0 and v.latest into Label13.
  boxed(addLabel(this, QStringLiteral("Label1_0"), l.Label1_0, programFont(kFontPGothic, l.timeFont, true), kRight), true);
  addLabel(this, QStringLiteral("Label13"), l.Label13, plain, Qt::AlignCenter);
  addLabel(this, QStringLiteral("Label12"), l.Label12, plain, kLeft, QStringLiteral("【レベル】"));
}

// The scale between the neighbouring levels, the points still to go, the
// message and the classes.
void frmSougou::buildScale() {
  const SougouLayout& l = m_layout;
  const QFont plain = programFont(kFontPGothic, l.plainFont);
  const QFont points = programFont(kFontPGothic, l.pointsFont);
  const QFont times = programFont(kFontPGothic, l.timeFont);
  const char* lineNames[3] = {"Line1_0", "Line2_0", "Line3_0"};
  const TwipRect lineRects[3] = {l.Line1, l.Line2, l.Line3};
  // The three scale lines are kept in m_lines so ShowSougou can hide them together with the scale
  // labels.
  for (int i = 0; i < 3; ++i) {
    auto* line = new QWidget(this);
    line->setObjectName(QString::fromUtf8(lineNames[i]));
    line->setGeometry(pxRect(lineRects[i]));
    line->setAutoFillBackground(true);
    setBackColour(line, bgr(kScaleColour));
    m_lines[static_cast<size_t>(i)] = line;
  }
  // Two level boxes, left and right; ShowSougou shows at most one, chosen by v.boxLeft.
  for (int i = 0; i < 2; ++i) {
    boxed(addLabel(this, QStringLiteral("Label9_%1").arg(i), l.Label9[static_cast<size_t>(i)], plain, Qt::AlignCenter), false);
    addLabel(this, QStringLiteral("lblSougoLebel%1").arg(i), l.lblSougoLebel[static_cast<size_t>(i)],
          programFont(kFontPGothic, l.levelFont, true), Qt::AlignCenter);
  }
  const QFont neighbour = programFont(kFontPGothic, l.timeFont, true);
  setTextColour(addLabel(this, QStringLiteral("lblTopLevel5"), l.lblTopLevel5, neighbour, Qt::AlignCenter), bgr(kNeighbourColour));
  setTextColour(addLabel(this, QStringLiteral("lblTopLevel6"), l.lblTopLevel6, neighbour, Qt::AlignCenter), bgr(kNeighbourColour));
  setTextColour(addLabel(this, QStringLiteral("Label6_0"), l.Label6, times, Qt::AlignCenter, QStringLiteral("▼")), bgr(0x0000FF));
  addLabel(this, QStringLiteral("Label7_0"), l.Label7, plain, kRight, QStringLiteral("上のレベルまであと"));
  boxed(addLabel(this, QStringLiteral("Label8_0"), l.Label8_0, points, kRight), true);
  addLabel(this, QStringLiteral("Label8_1"), l.Label8_1, programFont(kFontPGothic, l.pointWordFont),
        kLeft, QStringLiteral("ポイント"));
  QLabel* message = addLabel(this, QStringLiteral("Label10"), l.Label10, programFont(kFontGothic, l.plainFont),
                          Qt::AlignLeft | Qt::AlignTop);
  // The message wraps inside its rectangle; it is shown only when the scale is hidden.
  message->setWordWrap(true);
  setTextColour(message, bgr(kMessageColour));
  for (int i = 0; i < 4; ++i) {
    // Coloured while reached; a class not reached is greyed as disabled.
    QLabel* c = addLabel(this, QStringLiteral("Label11_%1").arg(i), l.Label11[static_cast<size_t>(i)], plain,
                      kLeft, QString::fromUtf8(kSougouClasses[i]));
    // Only the Active and Inactive groups are recoloured, so setEnabled(false) falls back to the
    // Disabled group's colour.
    QPalette p = c->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::WindowText, bgr(kClassColour));
    c->setPalette(p);
  }
}

// Every name ShowSougou asks for is made by the build methods; an unknown name would give null.
QLabel* frmSougou::label(const QString& name) const { return findChild<QLabel*>(name); }

void frmSougou::LoadSougou() {
  // Read again from the folder on each call, for the current mode.
  const SougouBest best = loadSougouBest(m_folder, m_mode);
  m_view = sougouView(best, m_mode, m_gamenSize);
  ShowSougou();
}

void frmSougou::ShowSougou() {
  const SougouView& v = m_view;
  // The window title and both frame titles change with the mode.
  setWindowTitle(qs(v.caption));
  m_frame2->setTitle(qs(v.frame2));
  m_frame1->setTitle(qs(v.frame1));
  for (int k = 0; k < 4; ++k) {
    const SougouColumn& c = v.columns[static_cast<size_t>(k)];
    label(QStringLiteral("lblTopTime%1").arg(k))->setText(qs(c.time));
    QLabel* level = label(QStringLiteral("lblTopLevel%1").arg(k));
    level->setText(qs(c.level));
    // Each column's level font comes from the view, at the layout's time size.
    level->setFont(programFont(c.levelFont.c_str(), m_layout.timeFont));
    label(QStringLiteral("lblPoint%1").arg(k))->setText(qs(c.points));
    label(QStringLiteral("lblDate%1").arg(k))->setText(qs(c.date));
  }
  label(QStringLiteral("Label1_0"))->setText(qs(v.total));
  label(QStringLiteral("Label13"))->setText(qs(v.latest));

  QLabel* message = label(QStringLiteral("Label10"));
  message->setText(qs(v.message));
  message->setVisible(v.messageShown);
  // The scale and the message exclude each other: a shown message hides the lines, the
  // neighbouring levels and the points still to go.
  const bool scale = !v.messageShown;
  for (QWidget* line : m_lines) line->setVisible(scale);
  for (const char* name : {"lblTopLevel5", "lblTopLevel6", "Label7_0", "Label8_0", "Label8_1"})
    label(QString::fromUtf8(name))->setVisible(scale);
  for (int i = 0; i < 2; ++i) {
    // Box 0 shows when boxLeft is true and box 1 when it is false, neither while the message
    // shows; both get the same text and font.
    const bool shown = scale && (i == 0) == v.boxLeft;
    QLabel* level = label(QStringLiteral("lblSougoLebel%1").arg(i));
    level->setText(qs(v.level));
    // An empty font name falls back to the proportional Gothic.
    level->setFont(programFont(v.levelFont.empty() ? kFontPGothic : v.levelFont.c_str(), m_layout.levelFont, true));
    level->setVisible(shown);
    label(QStringLiteral("Label9_%1").arg(i))->setVisible(shown);
  }
  // The neighbouring levels and the points to go are only written while the scale shows.
  if (scale) {
    QLabel* upper = label(QStringLiteral("lblTopLevel5"));
    upper->setText(qs(v.upper));
    upper->setFont(programFont(v.upperFont.c_str(), m_layout.timeFont, true));
    QLabel* lower = label(QStringLiteral("lblTopLevel6"));
    lower->setText(qs(v.lower));
    lower->setFont(programFont(v.lowerFont.c_str(), m_layout.timeFont, true));
    label(QStringLiteral("Label8_0"))->setText(qs(v.need));
  }
  QLabel* marker = label(QStringLiteral("Label6_0"));
  marker->setVisible(scale && v.markerShown);
  // The marker's x comes from sougouMarkerClientLeft and its y stays as laid out; it is moved even
  // when the message hides it.
  if (v.markerShown) marker->move(px(sougouMarkerClientLeft(m_layout, v.markerLeft)), marker->y());
  // Only the class at classIndex stays enabled and coloured; a classIndex outside 0..3 greys all
  // four.
  for (int i = 0; i < 4; ++i) label(QStringLiteral("Label11_%1").arg(i))->setEnabled(v.classIndex == i);
}

bool frmSougou::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F2) {
      // Modes cycle and wrap, e.g. with three views 0, 1, 2, then 0 again.
      m_mode = (m_mode + 1) % kSougouViews;
      // LoadSougou rereads and redraws for the new mode; F2 is consumed here so OK never sees it.
      LoadSougou();
      m_command1->setFocus();
      return true;
    }
    // Other keys act as usual (Enter and Space on OK close); the focus then
    // goes back to OK.
    QMetaObject::invokeMethod(
        this, [this] { m_command1->setFocus(); }, Qt::QueuedConnection);
  }
  // Keys other than F2 still reach their target; the queued focus call runs only after that
  // handling, so a key that moved the focus is undone afterwards.
  return QDialog::eventFilter(watched, event);
}

}  // namespace yomi
