/*
 * Runs the weak-word window. At construction it makes sure the category's Poor, Time and Bptn
 * files exist, reads the best run's total, builds the word list and shows the target speed and the
 * kana to watch. Selecting a row fills in that word's figures and prepares a drill. Start runs the
 * clock, each Timer1 tick moves the sinking row until time runs out, and while the drill runs
 * every key goes through the event filter to drillKey. A mastered word has its samples cleared and
 * written back, after which the list is rebuilt with nothing selected; m_drill, m_list, m_poor and
 * m_selNo are the state these steps share.
 */
#include "weak/frmNigate.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "common/Clock.h"
#include "common/FolderList.h"
#include "common/KanaKey.h"
#include "common/Kategori.h"
#include "common/TimeFile.h"
#include "common/Writable.h"
#include "platform/Keys.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

constexpr const char* kDefaultFont = "MS UI Gothic";
constexpr const char* kGothic = "ＭＳ ゴシック";
constexpr int32_t kMojinarabiColour = 0x80;
constexpr int32_t kLimitLineColour = 0x404040;

// Sets the geometry from the layout rectangle and the font of the given family at the control's
// size.
void place(QWidget* w, const NigateControl& c, const char* family = kDefaultFont) {
  w->setGeometry(pxRect(c.rect));
  w->setFont(programFont(family, c.font));
}

// The object name matters: label() finds labels by it.
QLabel* makeLabel(QWidget* parent, const char* name, const NigateControl& c, const QString& text,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const char* family = kDefaultFont) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(align);
  place(l, c, family);
  return l;
}

}  // namespace

// A category that is not valid falls back to 0, so every kKategori lookup and category file name
// below gets a valid index.
frmNigate::frmNigate(QWidget* parent, SharedState& shared, const WordList* lists)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_shared(shared),
      m_lists(lists),
      m_kategoriNo(isValidKategori(shared.KategoriNo) ? shared.KategoriNo : 0),
      m_layout(frmNigateLayout(shared.settings.Settei[GamenSize])),
      m_clock(monotonicMillis) {
  setObjectName(QStringLiteral("frmNigate"));
  // The drill options are copied once, so settings changed while the window is open do not reach
  // the drill.
  m_options = {shared.settings.BackSpaceMode, shared.settings.blnOtoNashi, shared.settings.blnHiragana};
  m_timer1 = new QTimer(this);
  m_timer1->setInterval(kDrillTickMs);
  connect(m_timer1, &QTimer::timeout, this, &frmNigate::Timer1_Timer);
  setWindowTitle(qs(nigateCaption(m_kategoriNo)));
  buildWidgets();

  // The viewer opens its record files for reading and writing: a missing one
  // is created empty.
  const std::filesystem::path& folder = m_shared.programFolder;
  for (const char* prefix : {"Poor", "Time", "Bptn"})
    (void)ensureRecordFile(findFileNoCase(folder, kategoriFileName(prefix, m_kategoriNo)));  // not made: reads as empty
  // Entry 0 of the time table is taken as the best run. Its Total feeds both the weak-word cut-off
  // and the target speed, so it has to be read before MakeNigateList and targetSpeed.
  m_bestTotal = loadTimeTable(folder, m_kategoriNo)[0].Total;
  MakeNigateList();
  const TargetSpeed target = targetSpeed(m_bestTotal);
  m_lblNow->setText(qs(target.lblNow));
  m_topSecPerKey = target.TopSecPerKey;
  // These figures show the placeholder until a word is selected.
  for (QLabel* l : {m_lblMoku, m_lblMiss, m_lblLimit, m_label12_1}) l->setText(QString::fromUtf8(kNoFigure));
  showKanaToWatch();
  // The window sees every key first, whichever control has the focus.
  installEventFilter(this);
  // Only children that already exist get the filter, so buildWidgets has to have run before this.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// findChild returns null when no label has that object name.
QLabel* frmNigate::label(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name)); }

void frmNigate::buildWidgets() {
  // buildDrillArea has to run before the loop at the end, which uses the m_command1 it creates.
  buildWordList();
  buildDrillArea();
  buildSpeedPanel();

  const NigateLayout& L = m_layout;
  m_command3 = new QPushButton(QStringLiteral("リトライ"), this);
  m_command3->setObjectName(QStringLiteral("Command3"));
  place(m_command3, L.Command3);
  m_command3->setEnabled(false);
  connect(m_command3, &QPushButton::clicked, this, &frmNigate::Command3_Click);
  m_command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  m_command2->setObjectName(QStringLiteral("Command2"));
  place(m_command2, L.Command2);
  connect(m_command2, &QPushButton::clicked, this, &QDialog::reject);
  // With auto-default off, Enter activates no button by way of the focused one.
  for (QPushButton* b : {m_command1, m_command2, m_command3}) b->setAutoDefault(false);
}

void frmNigate::buildWordList() {
  const NigateLayout& L = m_layout;
  m_frame2 = new QGroupBox(QStringLiteral("苦手語句リスト"), this);
  m_frame2->setObjectName(QStringLiteral("Frame2"));
  m_frame2->setToolTip(QString::fromUtf8(kDrillListTip));
  place(m_frame2, L.Frame2);
  makeLabel(m_frame2, "Label2", L.Label2, QStringLiteral("< 苦手順 (最大100個) >"), Qt::AlignCenter);
  m_list2 = new QListWidget(m_frame2);
  m_list2->setObjectName(QStringLiteral("List2"));
  place(m_list2, L.List2);
  // A selected word, not the list's current row: the list makes its first row
  // current when it takes the focus, which selects nothing.
  connect(m_list2, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = m_list2->selectedItems();
    if (!selected.isEmpty()) showSelection(m_list2->row(selected.front()));
  });

  m_label1 = makeLabel(this, "Label1", L.Label1, QString::fromUtf8(kNigateChoose));
}

// The drill area, Start and the time limit.
void frmNigate::buildDrillArea() {
  const NigateLayout& L = m_layout;
  m_fraRen = new QGroupBox(QStringLiteral("苦手語句練習"), this);
  m_fraRen->setObjectName(QStringLiteral("fraRen"));
  place(m_fraRen, L.fraRen);
  // Holds the focus while the clock runs and Start is disabled.
  m_fraRen->setFocusPolicy(Qt::StrongFocus);
  m_picture1 = new QWidget(m_fraRen);
  m_picture1->setObjectName(QStringLiteral("Picture1"));
  place(m_picture1, L.Picture1);
  setBackColour(m_picture1, palette().color(QPalette::Base));
  auto* label17 = makeLabel(m_fraRen, "Label17", L.Label17, QStringLiteral("Time Limit Line"));
  setTextColour(label17, bgr(kLimitLineColour));
  auto* line1 = new QWidget(m_fraRen);
  line1->setObjectName(QStringLiteral("Line1"));
  // Both end points belong to the line, hence the +1 in the width; it is one pixel high.
  line1->setGeometry(px(L.Line1.x1), px(L.Line1.y), px(L.Line1.x2) - px(L.Line1.x1) + 1, 1);
  setBackColour(line1, Qt::black);
  m_picture1->raise();  // the sinking row passes over the line's caption
  m_picture2 = new QWidget(m_fraRen);
  m_picture2->setObjectName(QStringLiteral("Picture2"));
  place(m_picture2, L.Picture2);
  // The reading font is held in a local copy so its c_str stays valid for every call in the loop.
  const std::string yomiFont = m_shared.settings.SetteiStr[YomiFont];
  for (size_t i = 0; i < 10; ++i) {
    m_lblKana[i] = makeLabel(m_picture1, ("lblKana" + std::to_string(i)).c_str(), L.lblKana[i], {}, Qt::AlignCenter,
                             m_shared.settings.SetteiStr[MojiFont].c_str());
    m_lblAlfa[i] = makeLabel(m_picture2, ("lblAlfa" + std::to_string(i)).c_str(), L.lblAlfa[i], {}, Qt::AlignCenter,
                             yomiFont.c_str());
  }

  m_command1 = new QPushButton(QStringLiteral("スタート"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  place(m_command1, L.Command1);
  // Start stays disabled until prepare has set up a word.
  m_command1->setEnabled(false);
  connect(m_command1, &QPushButton::clicked, this, &frmNigate::Command1_Click);
  auto* label5 = makeLabel(this, "Label5", L.Label5, {});
  label5->setFrameStyle(QFrame::Box | QFrame::Plain);
  makeLabel(this, "Label4", L.Label4, QStringLiteral("制限時間"), Qt::AlignCenter);
  auto* label6 = makeLabel(this, "Label6", L.Label6, {});
  label6->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_lblLimit = makeLabel(this, "lblLimit", L.lblLimit, {}, Qt::AlignRight | Qt::AlignVCenter);
  makeLabel(this, "Label7", L.Label7, QStringLiteral("秒"));
}

// The speed panel, the comment and the kana to watch.
void frmNigate::buildSpeedPanel() {
  const NigateLayout& L = m_layout;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  makeLabel(this, "Label8", L.Label8, QStringLiteral("目標スピード"));
  m_lblNow = makeLabel(this, "lblNow", L.lblNow, {}, right);
  makeLabel(this, "Unit0", L.Unit0, QStringLiteral("秒/打"));
  makeLabel(this, "Label9", L.Label9, QStringLiteral("今のスピード"));
  m_lblMoku = makeLabel(this, "lblMoku", L.lblMoku, {}, right);
  makeLabel(this, "Unit1", L.Unit1, QStringLiteral("秒/打"));
  makeLabel(this, "Label15", L.Label15, QStringLiteral("タイム ロス"));
  m_lblMiss = makeLabel(this, "lblMiss", L.lblMiss, {}, right);
  makeLabel(this, "Unit2", L.Unit2, QStringLiteral("秒/打"));
  makeLabel(this, "Label14", L.Label14, QStringLiteral("サンプル数"));
  m_label12_1 = makeLabel(this, "Label12_1", L.Label12_1, {}, right);
  auto* label11 = makeLabel(
      this, "Label11", L.Label11,
      QStringLiteral("選択した苦手語句10個を制限時間内に打ち終わると、その語句は苦手リストから削除されます。"),
      Qt::AlignLeft | Qt::AlignTop);
  label11->setWordWrap(true);
  makeLabel(this, "Label13", L.Label13, QStringLiteral("苦手語句総数"));
  m_label12_0 = makeLabel(this, "Label12_0", L.Label12_0, {}, right);

  auto* frame4 = new QGroupBox(QStringLiteral("コメント"), this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  place(frame4, L.Frame4);
  m_label16 = makeLabel(frame4, "Label16", L.Label16, QStringLiteral("単語選択後スペースでスタート"));

  auto* frame3 = new QGroupBox(QStringLiteral("注意すべきかな"), this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  place(frame3, L.Frame3);
  for (size_t i = 0; i < 10; ++i) {
    m_lblMojinarabi[i] = makeLabel(frame3, ("lblMojinarabi" + std::to_string(i)).c_str(), L.lblMojinarabi[i], {},
                                   Qt::AlignCenter, kGothic);
    setTextColour(m_lblMojinarabi[i], bgr(kMojinarabiColour));
  }
}

// Puts the drill area back to its empty state: timer stopped, drill cleared, the sinking row at
// its resting top, reading cells in the category colour, and both Start and Retry disabled.
void frmNigate::idleLook() {
  m_timer1->stop();
  clearDrill(m_drill);
  const QColor kategori = bgr(kKategori[static_cast<size_t>(m_kategoriNo)].colour);
  m_picture1->move(m_picture1->x(), px(restTop(m_layout.SizeRatio)));
  setBackColour(m_picture2, kategori);
  for (size_t i = 0; i < 10; ++i) {
    m_lblKana[i]->clear();
    setTextColour(m_lblKana[i], Qt::black);
    m_lblAlfa[i]->clear();
    setBackColour(m_lblAlfa[i], kategori);
  }
  m_command1->setEnabled(false);
  m_command3->setEnabled(false);
}

// Begins with idleLook, so a rebuild never leaves an old drill running. The Poor table is read
// from disk each time, so a record cleared by a mastery is seen. The table stays in m_poor because
// NigateKokufuku changes and writes back that same table.
void frmNigate::MakeNigateList() {
  idleLook();
  m_list2->setFont(programFont(m_shared.settings.SetteiStr[MojiFont].c_str(), m_layout.List2.font));
  m_poor = loadPoorTable(m_shared.programFolder, m_kategoriNo);
  m_list = yomi::MakeNigateList(m_poor, m_bestTotal, m_shared.settings.sngNigateSec, m_kategoriNo, m_lists);
  {
    const QSignalBlocker block(m_list2);  // rebuilding is no selection
    m_list2->clear();
    for (const NigateItem& item : m_list.items) m_list2->addItem(qs(item.goku));
    // After a rebuild no row is current.
    m_list2->setCurrentRow(-1);
  }
  m_label12_0->setText(QString::number(m_list.NigateSouSu));
  m_label1->setText(QString::fromUtf8(nigateLabel1(m_list.NigateSu())));
}

// Called only from the constructor, so the kana shown are not refreshed after a mastery.
void frmNigate::showKanaToWatch() {
  BptnFile f;
  loadBptnFile(m_shared.programFolder, m_kategoriNo, f);
  const std::array<std::string, 10> kana = ChuuiKana(f, m_kategoriNo);
  for (size_t i = 0; i < 10; ++i) m_lblMojinarabi[i]->setText(qs(kana[i]));
}

// Rows out of range are ignored. A valid row sets m_selNo, shows its figures and prepares the
// drill at once, so selecting a word is enough to enable Start.
void frmNigate::showSelection(int row) {
  if (row < 0 || row >= m_list.NigateSu()) return;
  m_selNo = row;
  const SelectionFigures f = selectionFigures(m_list, row);
  m_lblMoku->setText(qs(f.lblMoku));
  m_lblMiss->setText(qs(f.lblMiss));
  m_label12_1->setText(qs(f.samples));
  prepare(row);
}

// Maps each drill ink to a colour; the return after the switch covers a value outside the enum.
QColor frmNigate::inkColour(DrillInk ink) const {
  switch (ink) {
    case DrillInk::Black: return Qt::black;
    case DrillInk::ButtonFace: return palette().color(QPalette::Button);
    case DrillInk::Kategori: return bgr(kKategori[static_cast<size_t>(m_kategoriNo)].colour);
    case DrillInk::LightGrey: return bgr(kLightGrey);
    case DrillInk::Red: return bgr(kMissRed);
  }
  return Qt::black;
}

// Repaints the text and ink of every cell of both rows from the drill state; it runs after each
// judged key that changes the screen and after a mastery.
void frmNigate::paintRows() {
  const RowCells word = wordRow(m_drill), reading = readingRow(m_drill);
  for (size_t i = 0; i < kDrillCells; ++i) {
    m_lblKana[i]->setText(qs(word.text[i]));
    setTextColour(m_lblKana[i], inkColour(word.ink[i]));
    m_lblAlfa[i]->setText(qs(reading.text[i]));
    setTextColour(m_lblAlfa[i], inkColour(reading.ink[i]));
  }
}

// Resets the drill for the word at row: timer stopped, sinking row back at rest, reading cells on
// the button-face colour, the limit from m_drill.LimitSec shown, and Start enabled and focused.
// Retry and Esc call it again with m_selNo to restart the same word.
void frmNigate::prepare(int row) {
  if (row < 0 || row >= m_list.NigateSu()) return;
  m_timer1->stop();
  m_picture1->move(m_picture1->x(), px(restTop(m_layout.SizeRatio)));
  m_selNo = row;
  const NigateItem& item = m_list.items[static_cast<size_t>(row)];
  // prepareDrill takes the target seconds per key, and m_drill.LimitSec, shown below, is read
  // after it.
  prepareDrill(m_drill, item.NigateNo, item.goku, item.NigateYomi, item.NigatePtn, m_topSecPerKey,
               m_options.blnHiragana);
  const QColor face = palette().color(QPalette::Button);
  setBackColour(m_picture2, face);
  for (QLabel* l : m_lblAlfa) setBackColour(l, face);
  paintRows();
  m_lblLimit->setText(qs(limitText(m_drill.LimitSec)));
  m_label16->setText(QString::fromUtf8(kDrillReady));
  setTextColour(m_label16, Qt::black);
  m_command3->setEnabled(false);
  m_command1->setEnabled(true);
  // With the focus on Start, Space starts the drill, since the event filter lets Space through
  // when no drill runs.
  m_command1->setFocus();
}

void frmNigate::Command1_Click() {
  // Does nothing unless a word is prepared and its drill is not already running.
  if (!m_drill.prepared || m_drill.running) return;
  startDrill(m_drill, m_clock());
  m_timer1->start();
  // The focus leaves Start, which is disabled next, and goes to the drill frame while the clock
  // runs.
  m_fraRen->setFocus();
  m_command1->setEnabled(false);
}

void frmNigate::Command3_Click() {
  prepare(m_selNo);
}

// Each tick gets the row's top from tickDrill at the current clock. NigateTimeOver stops the
// timer, so no further ticks follow a time-over.
void frmNigate::Timer1_Timer() {
  if (!m_drill.running) return;
  const TickResult t = tickDrill(m_drill, m_clock(), m_layout.SizeRatio);
  m_picture1->move(m_picture1->x(), px(t.top));
  if (t.timeOver) NigateTimeOver();
}

void frmNigate::NigateTimeOver() {
  m_timer1->stop();
  // The rating depends on how far the typing got, KeyPos against LastPos; it is shown in red and
  // Retry is offered and focused.
  m_label16->setText(qs(drillRating(m_drill.KeyPos, m_drill.LastPos)));
  setTextColour(m_label16, bgr(kMissRed));
  m_command3->setEnabled(true);
  m_command3->setFocus();
}

// The samples are cleared on disk first, and the list is rebuilt only when that write succeeds.
void frmNigate::mastered() {
  m_timer1->stop();
  const std::string err = NigateKokufuku(m_shared.programFolder, m_kategoriNo, m_poor, m_drill.record);
  if (!err.empty()) {
    // The word stays listed and prepared; nothing was written.
    messageBox(this, qs(err));
    prepare(m_selNo);
    return;
  }
  MakeNigateList();  // no word selected afterwards
  // m_selNo goes back to 0 even though no row is selected; Esc checks the list's selection, not
  // m_selNo.
  m_selNo = 0;
  m_label16->setText(QString::fromUtf8(kDrillMastered));
  setTextColour(m_label16, bgr(kMissRed));
  // The rebuild went through idleLook, so this paints the cleared drill.
  paintRows();
}

// Every key press reaches here first, from the window or any child. Esc and F1/F2 are always
// consumed. When no drill runs, other keys pass on except Space on Cancel or Retry. While a drill
// runs, every key is judged by drillKey and consumed.
bool frmNigate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const VirtualKey k = translateKey(static_cast<QKeyEvent*>(event));
  if (k.code == vk::Esc) {
    // Restarts the selected word; never closes the window.
    if (m_list.NigateSu() > 0 && !m_list2->selectedItems().isEmpty()) prepare(m_selNo);
    return true;
  }
  if (k.code == vk::F1 || k.code == vk::F2) {
    // selectionByKey picks the row from m_selNo and the count and returns a negative row when
    // there is none. setCurrentRow also selects the row in the list, so the selection handler
    // shows it.
    const int row = selectionByKey(k.code, m_selNo, m_list.NigateSu());
    if (row >= 0) m_list2->setCurrentRow(row);
    return true;
  }
  if (!m_drill.running) {
    // Space at a separator must never press Cancel or Retry.
    return k.code == vk::Space && (watched == m_command2 || watched == m_command3);
  }
  const DrillKeyResult r = drillKey(m_drill, k.code, k.mask, m_options);
  if (r.beep) beep();
  switch (r.outcome) {
    case KeyOutcome::Mastered: mastered(); break;
    // These outcomes change nothing on screen; every other outcome repaints the rows.
    case KeyOutcome::NotJudged: case KeyOutcome::Locked: break;
    default: paintRows(); break;
  }
  return true;  // judged keys reach no list or button
}

// Each way of closing ends here, so the timer stops and the drill is cleared before the dialog
// ends.
void frmNigate::done(int result) {
  m_timer1->stop();
  clearDrill(m_drill);
  m_selNo = 0;
  QDialog::done(result);
}

}  // namespace yomi
