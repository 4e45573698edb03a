/*
 * Shows the detail window for one typing run. The constructor computes the layout for the current
 * display size and the analysis of the run, builds one widget per layout control, and fills the
 * widgets from the analysis only when the read succeeded. Widgets are kept in m_controls under
 * their layout names, and all later code reaches them through control and label. Keys R and F1 to
 * F7 are caught on the dialog and on its buttons, turned into settings changes by detailKey,
 * written back to the shared settings and applied. Closing by any route runs finish once, which
 * stops both timers and resets ShousaiMode.
 */
#include "results/FormD.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <string_view>

#include "common/Messages.h"
#include "common/Settings.h"
#include "main/MainMenu.h"
#include "main/UiCellGrid.h"
#include "platform/Keys.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {

// Colour numbers of the analysis; the two system colours follow the palette.
QColor colourOf(int32_t c, const QPalette& pal) {
  // kButtonFace and kButtonText mark colours that follow the current palette; any other value is a
  // colour number converted by bgr.
  if (c == kButtonFace) return pal.color(QPalette::Button);
  if (c == kButtonText) return pal.color(QPalette::ButtonText);
  return bgr(c);
}

// Matches by prefix, so one entry covers a whole array: "lblLap" covers lblLap(0) to lblLap(7).
// buildControls tests this before centred, so a name in both lists would be right-aligned.
bool rightAligned(const std::string& n) {
  static const char* const prefixes[] = {"lblTime", "lblLap",  "lblGoodTime", "lblBadTime", "lblLoss", "Label15",
                                         "Label13", "Label22", "Label34",     "Label36",    "Label38", "Label30",
                                         "lblJun",  "lblMiss"};
  for (const char* p : prefixes)
    if (n.rfind(p, 0) == 0) return true;
  return false;
}

// "Label4(" keeps its parenthesis so that Label40 to Label44 do not match it.
bool centred(const std::string& n) {
  static const char* const prefixes[] = {"lblRekidai", "Label27", "Label24", "Label29", "Label25",
                                         "Label41",    "Label42", "lblMojinarabi", "Label19", "Label4("};
  for (const char* p : prefixes)
    if (n.rfind(p, 0) == 0) return true;
  return false;
}

// A straight line control (vertical or horizontal), one pixel wide.
class LineWidget : public QWidget {
 public:
  // Lets mouse events pass to the widget behind, and fills its background so the colour given by
  // setBackColour shows.
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
  }
  // Sorts each pair of coordinates, so the ends may be given in either order. A line with equal x
  // is one pixel wide and spans the y range; a line with equal y is one pixel high.
  void place(const DetailLine& l) {
    const int x1 = px(std::min(l.x1, l.x2)), x2 = px(std::max(l.x1, l.x2));
    const int y1 = px(std::min(l.y1, l.y2)), y2 = px(std::max(l.y1, l.y2));
    setGeometry(x1, y1, std::max(1, x2 - x1 + (x1 == x2 ? 1 : 0)), std::max(1, y2 - y1 + (y1 == y2 ? 1 : 0)));
  }
};

}  // namespace

// The layout must exist before buildControls and the analysis before showAnalysis; the constructor
// keeps that order and skips showAnalysis when the file could not be read, which leaves the design
// captions in place.
FormD::FormD(SharedState& shared, QWidget* parent, Actions actions)
    : QDialog(parent), m_shared(shared), m_actions(std::move(actions)) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setInputMethodEnabled(this, false);
  Settings& s = m_shared.settings;
  m_commandLine = !m_shared.ReplayFile.empty();
  m_layout = detailLayout(s.Settei[GamenSize], m_shared.WakuW, m_shared.WakuH);

  const DetailSource src = detailSource(m_shared.programFolder, m_shared.ShousaiMode, m_shared.KategoriNo,
                                        m_shared.ReplayFile);
  DetailInput in;
  in.shousaiMode = m_shared.ShousaiMode;
  in.kategoriNo = m_shared.KategoriNo;
  in.commandLine = m_commandLine;
  in.SpeedTani = s.Settei[SpeedTani];
  in.captionKategori = src.captionKategori;
  m_analysis = openDetail(src, in);
  // ShousaiMode is overwritten with the record the source resolved to, after it was used to choose
  // that source.
  m_shared.ShousaiMode = src.record;
  setWindowTitle(qs(src.caption));

  m_timer1 = new QTimer(this);
  m_timer2 = new QTimer(this);
  // Both timers tick every 10 ms; handleKey treats an active m_timer2 as a replay in progress.
  m_timer1->setInterval(10);
  m_timer2->setInterval(10);

  buildControls();
  if (m_analysis.readOk) showAnalysis();
}

FormD::~FormD() = default;

void FormD::buildControls() {
  setFixedSize(px(m_layout.clientWidth), px(m_layout.clientHeight));
  const QString yomiFont = qs(m_shared.settings.SetteiStr[YomiFont]);

  // The window's default font once; controls set their own only where it differs.
  const DetailControl& frame = m_layout["Frame5"];
  // Frame5's face and size are the design default, so any control with the same pair gets no font
  // of its own and inherits this one.
  setFont(programFont(frame.face, frame.fontSize));
  // One widget paints all 280 cells; it covers the whole client area and each cell gets its own
  // rectangle.
  m_grid = new UiCellGrid(280, this);
  m_grid->setGeometry(rect());
  m_grid->setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
  m_controls["Label1"] = m_grid;

  for (const DetailControl& c : m_layout.controls) {
    if (c.kind == DetailKind::Grid) {
      // The cell index is the control's position in the list, which is valid because the grid
      // cells come first.
      const int i = static_cast<int>(&c - m_layout.controls.data());
      m_grid->setRect(i, pxRect(c.rect));
      continue;
    }
    // m_controls.at throws std::out_of_range if the container has not been built; the layout's
    // order, containers before contents, rules that out.
    QWidget* parent = c.parent.empty() ? static_cast<QWidget*>(this) : m_controls.at(c.parent);
    QWidget* w = nullptr;
    switch (c.kind) {
      case DetailKind::Frame: {
        auto* g = new QGroupBox(qs(c.text), parent);
        g->setFlat(false);
        w = g;
        break;
      }
      case DetailKind::Button: {
        auto* b = new QPushButton(qs(c.text), parent);
        // Buttons hold the focus, so this filter is how the dialog sees keys pressed while a
        // button is focused.
        b->installEventFilter(this);
        w = b;
        break;
      }
      case DetailKind::Picture: {
        w = c.name == "Picture2" ? new DetailGraphPicture(parent) : new QWidget(parent);
        break;
      }
      case DetailKind::Line: {
        auto* l = new LineWidget(parent);
        setBackColour(l, bgr(0x808080));
        l->place(c.line);
        w = l;
        break;
      }
      default: {
        auto* l = new QLabel(qs(c.text), parent);
        l->setAlignment(Qt::AlignVCenter |
                        (rightAligned(c.name) ? Qt::AlignRight : centred(c.name) ? Qt::AlignHCenter : Qt::AlignLeft));
        w = l;
        break;
      }
    }
    if (c.name == "Label19") static_cast<QLabel*>(w)->setWordWrap(true);  // two lines of two kana
    // Frames and pictures are opaque: the speed panel covers the word lists.
    if (c.kind == DetailKind::Frame || c.kind == DetailKind::Picture) w->setAutoFillBackground(true);
    w->setObjectName(qs(c.name));
    if (c.kind != DetailKind::Line) w->setGeometry(pxRect(c.rect));
    if (c.fontSize > 0 && (c.fontSize != frame.fontSize || std::string_view(c.face) != frame.face))
      w->setFont(programFont(c.face, c.fontSize));
    // Hidden controls are still built and registered, so lookups by name find them.
    if (c.hidden) w->hide();
    m_controls[c.name] = w;
  }
  m_command1 = static_cast<QPushButton*>(m_controls.at("Command1"));
  m_command2 = static_cast<QPushButton*>(m_controls.at("Command2"));
  m_command1->setDefault(true);
  // OK closes the window, which reaches finish through closeEvent.
  connect(m_command1, &QPushButton::clicked, this, [this] { close(); });

  // Design colours of the legend, the word lists and the bars.
  setBackColour(control("Label4(0)"), bgr(GoodIro));
  setBackColour(control("Label4(1)"), bgr(BadIro));
  setTextColour(control("Label4(2)"), bgr(MissIro));
  // The legend's M uses the reading font from the settings, at the size the layout gives this
  // label.
  control("Label4(2)")->setFont(programFont(yomiFont.toUtf8().constData(), m_layout["Label4(2)"].fontSize));
  for (int i = 0; i < 10; ++i) {
    setBackColour(control(indexed("GW", i)), bgr(GoodIro));
    setBackColour(control(indexed("BW", i)), bgr(BadIro));
  }
  setBackColour(control("Picture1(1)"), bgr(MissIro));
  // The figures on the speed graph stand on the graph's face colour: a fast
  // run's curves pass right under them.
  for (const char* n : {"Label37", "Label14", "Label43", "Label44"}) control(n)->setAutoFillBackground(true);
  setTextColour(control("Label16"), bgr(PredictIro));
  setTextColour(control("Label17"), bgr(PredictIro));
  for (const char* n : {"Label24(0)", "Label24(1)"}) label(n)->setText(QStringLiteral("-"));
  for (const char* n : {"Label34(0)", "Label34(1)"}) label(n)->setText(QStringLiteral("0"));
  // The grid sits under the frames; the buttons take the focus.
  m_grid->lower();
  setMouseTracking(true);
}

// Copies the analysis into the widgets; it is called from the constructor only when the read
// succeeded, and it ends with buildLive.
void FormD::showAnalysis() {
  const DetailAnalysis& a = m_analysis;
  const QPalette pal = palette();
  const std::string yomi = m_shared.settings.SetteiStr[YomiFont];
  const double gridPt = m_layout["Label1(0)"].fontSize;
  m_grid->setFamily(qs(yomi));
  m_grid->setPointSizeF(gridPt);
  for (int i = 0; i < DetailKeys; ++i) {
    const DetailCell& c = a.cells[static_cast<size_t>(i)];
    m_grid->setText(i, qs(c.text));
    m_grid->setAlign(i, c.alignLeft ? Qt::AlignLeft : Qt::AlignRight);
    m_grid->setFore(i, colourOf(c.fore, pal));
    m_grid->setBack(i, colourOf(c.back, pal));
    m_grid->setToolTip(i, qs(c.toolTip));
  }
  // Sets a text together with its own font face, at the size the layout gives that control.
  auto setLevel = [this](const std::string& name, const LevelText& l) {
    QLabel* w = label(name);
    w->setText(qs(l.text));
    w->setFont(programFont(l.font.c_str(), m_layout[name].fontSize));
  };
  label("lblTime")->setText(qs(a.lblTime));
  for (int k = 0; k < DetailLaps; ++k) {
    const size_t u = static_cast<size_t>(k);
    label(indexed("lblLap", k))->setText(qs(a.lblLap[u]));
    setLevel(indexed("Label27", k), a.Label27[u]);
    label(indexed("lblRekidai", k))->setText(qs(a.lblRekidai[u]));
    setTextColour(control(indexed("lblRekidai", k)), colourOf(a.lblRekidaiColour[u], pal));
  }
  // Label13 and Label18 depend on the speed unit and are filled here; when the unit is neither 0
  // nor 1 they keep their captions.
  applySpeedUnit();
  label("lblMiss")->setText(qs(a.lblMiss));
  // The grade appears in three places with one text and font.
  for (const char* n : {"lblGrade", "Label29(2)", "Label25(2)"}) setLevel(n, a.lblGrade);
  label("Label15")->setText(qs(a.Label15));
  setBackColour(control("Picture1(0)"), bgr(a.kategoriIro));
  // An empty Label17 leaves the label's caption as it was.
  if (!a.Label17.empty()) label("Label17")->setText(qs(a.Label17));
  label("Label32")->setText(qs(a.Label32));
  // Label37 on the graph repeats Label32's text.
  label("Label37")->setText(qs(a.Label32));
  label("Label22(0)")->setText(qs(a.Label22Top));
  label("Label22(1)")->setText(qs(a.Label22Worst));
  setLevel("Label29(0)", a.worstLevel);
  setLevel("Label25(0)", a.worstLevel);
  setLevel("Label29(1)", a.topLevel);
  setLevel("Label25(1)", a.topLevel);

  for (int r = 0; r < DetailRows; ++r) {
    const size_t u = static_cast<size_t>(r);
    // Every visible row gets the reading font, whether or not the analysis gives it a word.
    for (const char* n : {"GW", "BW"}) control(indexed(n, r))->setFont(programFont(yomi.c_str(), m_layout[indexed(n, r)].fontSize));
    if (a.good[u].set) {
      label(indexed("GW", r))->setText(qs(a.good[u].word));
      setTextColour(control(indexed("GW", r)), bgr(a.kategoriIro));
      label(indexed("lblGoodTime", r))->setText(qs(a.good[u].time));
    }
    if (a.bad[u].set) {
      label(indexed("BW", r))->setText(qs(a.bad[u].word));
      setTextColour(control(indexed("BW", r)), bgr(a.kategoriIro));
      label(indexed("lblBadTime", r))->setText(qs(a.bad[u].time));
      label(indexed("lblLoss", r))->setText(qs(a.bad[u].loss));
    }
    QLabel* slow = label(indexed("lblMojinarabi", r));
    slow->setFont(programFont(yomi.c_str(), m_layout[indexed("lblMojinarabi", r)].fontSize));
    if (a.slow[u].set) {
      slow->setText(qs(a.slow[u].kana));
      slow->setToolTip(qs(a.slow[u].toolTip));
      // A lowered kana moves 45 twips below its laid-out place.
      if (a.slow[u].lowered) slow->move(slow->x(), slow->y() + px(45));
    }
  }
  label("lblJun")->setText(qs(a.lblJun));
  label("Label14")->setText(qs(a.Label14));
  label("Label43")->setText(qs(a.Label43));
  label("Label44")->setText(qs(a.Label44));
  label("lblRekidaiT")->setText(qs(a.lblRekidaiT));
  label("lblRekidaiW")->setText(qs(a.lblRekidaiW));
  label("lblRekidaiF")->setText(qs(a.lblRekidaiF));
  label("Label26")->setText(qs(a.Label26));
  for (const char* n : {"lblRekidaiT", "lblRekidaiW", "lblRekidaiF"}) setTextColour(control(n), bgr(RekidaiIro));
  buildLive();
}

// Mode 1 shows the panel with its graph, mode 2 shows it without the graph, and mode 0 hides the
// panel and Picture2 with it, since Picture2 is its child.
void FormD::applyPanelMode() {
  const int mode = m_shared.settings.Settei[ShousaiPanel];
  control("Frame5")->setVisible(mode == 1 || mode == 2);
  control("Picture2")->setVisible(mode == 1);
}

void FormD::applySpeedUnit() {
  const int unit = m_shared.settings.Settei[SpeedTani];
  if (unit != 0 && unit != 1) return;
  const DetailSpeedUnit t = detailSpeedUnit(m_analysis.TotalTime, unit);
  label("Label13")->setText(qs(t.Label13));
  label("Label18")->setText(qs(t.Label18));
}

// The percentages show only when PercentHyouji is exactly 1.
void FormD::applyPercent() {
  const bool on = m_shared.settings.Settei[PercentHyouji] == 1;
  for (const char* n : {"Label14", "Label43", "Label44"}) control(n)->setVisible(on);
}

// Returns nullptr for an unknown name; label also returns nullptr when the widget is not a QLabel.
QWidget* FormD::control(const std::string& name) const {
  const auto it = m_controls.find(name);
  return it == m_controls.end() ? nullptr : it->second;
}

QLabel* FormD::label(const std::string& name) const { return qobject_cast<QLabel*>(control(name)); }

// Reads the caption of a label, button or frame; any other widget, or an unknown name, gives an
// empty string.
QString FormD::text(const std::string& name) const {
  QWidget* w = control(name);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

// The three settings go through detailKey and are always written back, even when the key gives no
// action. Actions that need the analysis are skipped when the read failed, but their setting still
// changes.
void FormD::handleKey(int vk) {
  Settings& s = m_shared.settings;
  DetailKeyState st;
  st.ShousaiPanel = s.Settei[ShousaiPanel];
  st.SpeedTani = s.Settei[SpeedTani];
  st.PercentHyouji = s.Settei[PercentHyouji];
  // A running m_timer2 counts as a replay, which blocks F5 to F7.
  st.replaying = m_timer2->isActive();
  const DetailKeyResult r = detailKey(vk, st);
  s.Settei[ShousaiPanel] = r.state.ShousaiPanel;
  s.Settei[SpeedTani] = r.state.SpeedTani;
  s.Settei[PercentHyouji] = r.state.PercentHyouji;
  switch (r.action) {
    case DetailAction::Panel: applyPanelMode(); break;
    case DetailAction::SpeedUnit: if (m_analysis.readOk) applySpeedUnit(); break;
    case DetailAction::Replay: if (m_analysis.readOk) ReplayStartStop(); break;
    case DetailAction::Prediction: if (m_analysis.readOk) cyclePrediction(); break;
    case DetailAction::Percent: applyPercent(); break;
    case DetailAction::HistoryRank: if (m_actions.historyRank) m_actions.historyRank(*this); break;
    case DetailAction::HeavyUser: if (m_actions.heavyUser) m_actions.heavyUser(*this); break;
    default: break;
  }
  if (r.action != DetailAction::None) m_command1->setFocus();
}

// Consumes only R and the codes 0x70 to 0x76; 0x71 is consumed too, but detailKey gives it no
// action. Every other key and every other event goes on to Qt's normal handling.
bool FormD::takeKey(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int vk = translateKey(static_cast<QKeyEvent*>(e)).code;
  if (vk != 'R' && (vk < 0x70 || vk > 0x76)) return false;
  handleKey(vk);
  return true;
}

bool FormD::event(QEvent* e) { return takeKey(e) || QDialog::event(e); }

bool FormD::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(e);
    // Reports the pointer to pointerAt in the watched widget's own coordinates.
    if (auto* w = qobject_cast<QWidget*>(watched)) pointerAt(w, me->position().toPoint());
    // Handled here: a label's move must not reach the frame behind it. A
    // button held down still follows the pointer.
    return !(qobject_cast<QAbstractButton*>(watched) && me->buttons() != Qt::NoButton);
  }
  if (e->type() == QEvent::MouseButtonPress) {
    const QString n = watched->objectName();
    // A press on Label13, Label18 or Label21 toggles the speed unit and is consumed.
    if (n == QLatin1String("Label13") || n == QLatin1String("Label18") || n == QLatin1String("Label21")) {
      ToggleSpeedUnit();
      return true;
    }
  }
  // Keys reach the window before the focused button.
  return takeKey(e) || QDialog::eventFilter(watched, e);
}

// Both closeEvent and done call this, and m_finished makes the second call do nothing; ShousaiMode
// returns to ShousaiLast however the window closes.
void FormD::finish() {
  if (m_finished) return;
  m_finished = true;
  m_timer2->stop();
  m_timer1->stop();
  m_shared.ShousaiMode = ShousaiLast;
}

void FormD::closeEvent(QCloseEvent* e) {
  finish();
  QDialog::closeEvent(e);
}

void FormD::done(int r) {
  finish();
  QDialog::done(r);
}

// Builds the dialog. When the file could not be read, it resets ShousaiMode and shows a message
// instead of the window; otherwise it places the window at the corner of the given widget,
// optionally keeps it on screen, and runs it modally.
void showFormD(SharedState& shared, QWidget* corner, bool keepOnScreenToo, FormD::Actions actions) {
  FormD w(shared, corner, std::move(actions));
  if (!w.readOk()) {
    shared.ShousaiMode = ShousaiLast;
    messageBox(corner, QString::fromUtf8(kMsgCannotReadFile));
    return;
  }
  if (corner) {
    const QRect f = corner->frameGeometry();
    // Positions go to placeAtCorner in twips at 15 per pixel: a main window at x = 100 px becomes
    // 1500 twips.
    WinRect main{static_cast<double>(f.left()) * 15, static_cast<double>(f.top()) * 15,
                 static_cast<double>(f.width()) * 15, static_cast<double>(f.height()) * 15};
    // Sized before measuring, so frameGeometry gives the outer size the window will have.
    w.adjustSize();
    const QSize outer = w.frameGeometry().size();
    WinRect r = placeAtCorner(main, outer.width() * 15.0, outer.height() * 15.0);
    if (keepOnScreenToo) {
      const QScreen* screen = corner->screen();
      // Without a screen, the limit is 1024 by 768 pixels.
      const QRect sg = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
      r = keepOnScreen(r, sg.width() * 15.0, sg.height() * 15.0);
    }
    // Divides back to pixels and truncates toward zero.
    w.move(static_cast<int>(r.left / 15), static_cast<int>(r.top / 15));
  }
  w.exec();
}

}  // namespace yomi
