// The detail window's living half: the speed panel and graph, the hover
// read-outs, the replay and F7's prediction lines.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "common/Clock.h"
#include "common/Format.h"
#include "common/Settings.h"
#include "main/UiCellGrid.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "results/FormD.h"

namespace yomi {

namespace {

// Twips to the pixel that holds them. A position a damaged record puts far
// off (or nowhere) is pixel -1, off the picture.
int pixelOf(double twips) { return storedInt(std::floor((twips + 7.5) / 15), -(1 << 24), 1 << 24, -1); }

}  // namespace

// Starts with a null image; the first resize gives it a size and fills it. Until then plot()
// ignores dots.
DetailGraphPicture::DetailGraphPicture(QWidget* parent) : QWidget(parent) {}

// Keeps the image when the size has not changed. On a real resize the new image is filled with the
// window colour, so dots plotted before the resize are lost.
void DetailGraphPicture::resizeEvent(QResizeEvent*) {
  if (m_image.size() == size()) return;
  QImage next(size(), QImage::Format_RGB32);
  next.fill(palette().color(QPalette::Window));
  m_image = next;
}

// Reallocates only when the widget's size no longer matches the image, then fills it. update()
// schedules a repaint so the cleared picture shows at once.
void DetailGraphPicture::clear(const QColor& background) {
  if (m_image.size() != size()) m_image = QImage(size(), QImage::Format_RGB32);
  m_image.fill(background);
  update();
}

// Converts each dot from twips to its pixel and writes it only if it lands inside the image, e.g.
// x = 100 twips gives floor(107.5 / 15) = pixel 7. pixelOf's -1 for a far-off position fails the
// >= 0 test. One update() after the whole batch repaints once.
void DetailGraphPicture::plot(const GraphDots& dots) {
  if (m_image.isNull()) return;
  for (const GraphDot& d : dots) {
    const int x = pixelOf(d.x), y = pixelOf(d.y);
    if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height())
      m_image.setPixel(x, y, bgr(d.colour).rgb());
  }
  update();
}

// Painting only copies the stored image, so a covered or hidden graph shows its dots again without
// replotting.
void DetailGraphPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, m_image);
}

// Picture2 must have been created as a DetailGraphPicture; every cast of m_graph in this file
// depends on that.
const QImage& FormD::graphImage() const { return static_cast<DetailGraphPicture*>(m_graph)->image(); }

// Must run after the controls and both timers exist, since it looks up Picture2, Line10 and Line6
// and connects m_timer1, m_timer2 and m_command2. The graph scale is computed once here and the
// replay is built on the same scale, so the panel, the graph and the replay all share one mapping.
void FormD::buildLive() {
  m_clock = monotonicMillis;
  m_graph = control("Picture2");
  m_cursor = control("Line10");
  const DetailControl& line6 = m_layout["Line6"];
  m_scale = graphScale(m_analysis, m_layout.SizeRatio, line6.line.x1, m_layout.gamenSize);
  m_replay = std::make_unique<DetailReplay>(m_analysis, m_scale);
  // m_backs holds one background per analysis cell, starting from the analysis's own colours.
  // Handlers change m_backs and paintBacks pushes it to the grid.
  m_backs.assign(m_analysis.cells.size(), kButtonFace);
  for (size_t i = 0; i < m_analysis.cells.size(); ++i) m_backs[i] = m_analysis.cells[i].back;
  connect(m_timer1, &QTimer::timeout, this, &FormD::clockTick);
  connect(m_timer2, &QTimer::timeout, this, &FormD::replayTick);
  // After each click the focus goes back to Command1.
  connect(m_command2, &QPushButton::clicked, this, [this] {
    ReplayStartStop();
    m_command1->setFocus();
  });
  // Pointer read-outs: every control reports its moves; pointerAt answers
  // each as the control whose handler owns that spot.
  for (QWidget* w : findChildren<QWidget*>()) {
    // Tracking makes moves arrive with no button held. Only the children that exist at this moment
    // get tracking and the filter.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // Opening shows the resting panel and the full speed graph. buildLive itself draws no pace line.
  ResetSpeedPanel();
  DrawSpeedGraph();
}

// The picture is cleared before the frame dots go in, so the frame is all it holds afterwards.
// Callers that want the finished graph plot it again. The replay start leaves it for the ticks to
// fill.
void FormD::ResetSpeedPanel() {
  applyPanelMode();
  applyPercent();
  static_cast<DetailGraphPicture*>(m_graph)->clear(palette().color(QPalette::Window));
  applyPanel(restingPanel(m_analysis, m_scale));
  plot(frameDots(m_scale));
}

void FormD::DrawSpeedGraph() { plot(speedGraphDots(m_analysis, m_scale)); }

// Pace dots for the current prediction (0..2) are added on top of what the picture holds; nothing
// is erased.
void FormD::DrawPaceLine() { plot(paceLineDots(m_analysis, m_scale, m_prediction)); }

void FormD::plot(const GraphDots& dots) { static_cast<DetailGraphPicture*>(m_graph)->plot(dots); }

// Places the panel from a PanelState given in twips. Each bar's two ends are converted separately
// from Line6: with line6 at 3000 and avgBar 450, the pixels are 200 and 230, giving a 30-pixel
// bar. A bar that would end left of Line6 gets width 0.
void FormD::applyPanel(const PanelState& p) {
  // Moves only horizontally; the control keeps its y.
  auto placeX = [](QWidget* w, double left) { w->move(pixelOf(left), w->y()); };
  const int line6 = pixelOf(m_scale.line6);
  QWidget* bar0 = control("Picture1(0)");
  QWidget* bar1 = control("Picture1(1)");
  bar0->resize(std::max(0, pixelOf(m_scale.line6 + p.avgBar) - line6), bar0->height());
  bar1->resize(std::max(0, pixelOf(m_scale.line6 + p.instBar) - line6), bar1->height());
  for (const char* n : {"Line7(0)", "Line7(1)"}) placeX(control(n), p.markerX);
  placeX(control("Label28(3)"), p.label28_3Left);
  placeX(control("Label32"), p.label32Left);
  placeX(control("Label29(2)"), p.label29_2Left);
  QWidget* l25 = control("Label25(2)");
  l25->move(l25->x(), pixelOf(p.label25_2Top));
  label("Label30")->setText(qs(p.Label30));
  // An empty font name keeps the label's current font. Otherwise the font is rebuilt at the size
  // the layout gives that label.
  auto setLevel = [this](const char* name, const LevelText& l) {
    label(name)->setText(qs(l.text));
    if (!l.font.empty()) label(name)->setFont(programFont(l.font.c_str(), m_layout[name].fontSize));
  };
  setLevel("Label24(0)", p.Label24Avg);
  setLevel("Label24(1)", p.Label24Inst);
  label("Label34(0)")->setText(qs(p.Label34Avg));
  label("Label34(1)")->setText(qs(p.Label34Inst));
  label("Label37")->setText(qs(p.Label37));
  label("Label33")->setText(qs(p.Label33));
  placeX(control("Label35"), p.label35Left);
  QLabel* mark = label("Label31");
  placeX(mark, p.label31Left);
  setLevel("Label31", p.Label31);
  // Label31 is moved and filled even when it ends up hidden.
  mark->setVisible(p.label31Visible);
}

// Passes a virtual-key code to handleKey, so the unit toggle runs exactly as the key press does.
void FormD::ToggleSpeedUnit() { handleKey(0x72); }

// Redraws the frame and speed graph before advancing, which erases the previous pace line; the new
// one is plotted last. Label16 gets the caption and Label17 the matching text (0 the no-miss
// string, 1 and 2 the two pace strings), both in that prediction's colour.
void FormD::cyclePrediction() {
  ResetSpeedPanel();
  DrawSpeedGraph();
  m_prediction = nextPrediction(m_prediction);
  const std::string& text = m_prediction == 0 ? m_analysis.NoMissStr
                            : m_prediction == 1 ? m_analysis.PaceStr1
                                                : m_analysis.PaceStr2;
  label("Label16")->setText(QString::fromUtf8(kPredictionCaptions[m_prediction]));
  label("Label17")->setText(qs(text));
  for (const char* n : {"Label16", "Label17"}) setTextColour(control(n), bgr(kPredictionColours[m_prediction]));
  DrawPaceLine();
}

// kButtonFace is resolved to the palette's button colour at paint time; any other value goes
// through bgr. Only the first DetailKeys entries are painted, so m_backs must hold at least that
// many.
void FormD::paintBacks() {
  const QPalette pal = palette();
  for (int i = 0; i < DetailKeys; ++i) {
    const int32_t c = m_backs[static_cast<size_t>(i)];
    m_grid->setBack(i, c == kButtonFace ? pal.color(QPalette::Button) : bgr(c));
  }
}

// Returns the grid to the analysis's stored colours. Fore colours go straight to the grid; backs
// go through m_backs so later hovers start from them.
void FormD::restoreCells() {
  const QPalette pal = palette();
  for (int i = 0; i < DetailKeys; ++i) {
    const DetailCell& c = m_analysis.cells[static_cast<size_t>(i)];
    m_grid->setFore(i, c.fore == kButtonText ? pal.color(QPalette::ButtonText) : bgr(c.fore));
    m_backs[static_cast<size_t>(i)] = c.back;
  }
  paintBacks();
}

// Toggles the replay: a running one is cancelled and what it changed is put back, otherwise a new
// one starts. An unread record does nothing.
void FormD::ReplayStartStop() {
  if (!m_analysis.readOk) return;
  if (m_replay->running()) {
    m_timer2->stop();
    m_replay->cancel();
    restoreCells();
    // The lap labels, Label37 and lblTime take their stored values again. The graph is then
    // redrawn in full, pace line included.
    for (int k = 0; k < DetailLaps; ++k) label(indexed("lblLap", k))->setText(qs(m_analysis.lblLap[static_cast<size_t>(k)]));
    label("Label37")->setText(qs(m_analysis.Label32));
    m_command2->setText(QStringLiteral("Replay"));
    m_timer1->stop();
    label("lblTime")->setText(qs(m_analysis.lblTime));
    ResetSpeedPanel();
    DrawSpeedGraph();
    DrawPaceLine();
    return;
  }
  m_timer1->start();
  m_timer2->start();
  ResetSpeedPanel();
  const QPalette pal = palette();
  // Every cell turns to the category colour on button face and the lap labels are emptied, so the
  // ticks paint the grid and laps from a blank state.
  for (int i = 0; i < DetailKeys; ++i) {
    m_grid->setFore(i, bgr(m_analysis.kategoriIro));
    m_backs[static_cast<size_t>(i)] = kButtonFace;
  }
  paintBacks();
  // clockTick subtracts the same start value, so the shown time and the replay count from one
  // instant. m_clock can be replaced for tests.
  m_replayStart = m_clock();
  m_replay->start(m_replayStart);
  m_command2->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  for (int k = 0; k < DetailLaps; ++k) label(indexed("lblLap", k))->clear();
  hidePop();
}

// Shows elapsed seconds with three decimals: 12345 ms after the start shows 12.345.
void FormD::clockTick() {
  if (!m_replay->running()) return;
  label("lblTime")->setText(qs(formatNumber(static_cast<double>(m_clock() - m_replayStart) / 1000, "#0.000")));
}

// Hands the current clock to the replay and applies only what it reports: new dots, changed cell
// backs (kept in m_backs too), laps reached and the panel. On the ending tick both timers stop,
// lblTime takes the replay's final time, the cells return to their stored colours and the pace
// line is drawn over the finished graph.
void FormD::replayTick() {
  if (!m_replay->running()) return;
  const DetailReplay::Tick t = m_replay->tick(m_clock());
  plot(t.dots);
  for (const auto& [cell, colour] : t.cells) {
    m_backs[static_cast<size_t>(cell)] = colour;
    m_grid->setBack(cell, bgr(colour));
  }
  for (int lap : t.laps) label(indexed("lblLap", lap))->setText(qs(m_analysis.lblLap[static_cast<size_t>(lap)]));
  applyPanel(m_replay->panel());
  if (t.ended) {
    m_timer2->stop();
    m_timer1->stop();
    label("lblTime")->setText(qs(t.lblTime));
    m_command2->setText(QStringLiteral("Replay"));
    restoreCells();
    DrawPaceLine();
  }
}

// Fills the pop-up labels with the same font rule as applyPanel. It moves and colours the cursor
// line at the key's x, then places Picture3 and raises it above the controls it overlaps.
void FormD::showPop(const KeyPop& p) {
  label("Label36")->setText(qs(p.Label36));
  label("Label38")->setText(qs(p.Label38));
  for (const auto& [name, l] : {std::pair<const char*, const LevelText&>{"Label41", p.Label41}, {"Label42", p.Label42}}) {
    label(name)->setText(qs(l.text));
    if (!l.font.empty()) label(name)->setFont(programFont(l.font.c_str(), m_layout[name].fontSize));
  }
  setBackColour(m_cursor, bgr(p.lineColour));
  m_cursor->move(pixelOf(p.lineX), m_cursor->y());
  m_cursor->show();
  QWidget* pop = control("Picture3");
  pop->move(pixelOf(p.popLeft), pop->y());
  pop->show();
  pop->raise();
}

void FormD::hidePop() {
  control("Picture3")->hide();
  m_cursor->hide();
}

// Resets the backs to the good/bad colouring first, so at most the key under the pointer is white.
// graphKey gives a key index or a marker: GraphHide drops the pop-up, while GraphKeep leaves it as
// it was with the reset backs painted.
void FormD::GraphMouseToKey(const QPoint& posInGraph) {
  m_backs = goodBadBacks(m_analysis);
  paintBacks();
  const int i = graphKey(posInGraph.x(), m_scale.r);
  if (i == GraphHide) {
    hidePop();
  } else if (i != GraphKeep) {
    m_backs[static_cast<size_t>(i)] = White;
    paintBacks();
    showPop(keyPop(m_analysis, m_scale, i));
  }
}

namespace {

// Controls with a pointer handler of their own; any other control answers as
// the spot beneath it.
bool hasHoverHandler(const QString& name) {
  // Names matched whole; the comparison is case-sensitive.
  static const char* const names[] = {"Picture2",   "Picture3",   "Label37",    "Label14",    "Label43",   "Label44",
                                      "lblRekidaiT", "Label22(0)", "Label23(0)", "Label23(1)", "lblRekidaiW",
                                      "Label22(1)", "Label23(2)", "Label23(3)", "Label23(4)", "Frame2(0)", "Frame2(1)",
                                      "Frame3",     "Frame4",     "Frame5"};
  for (const char* n : names)
    if (name == QLatin1String(n)) return true;
  // Indexed families are matched by prefix, so any GW(n), BW(n) or lblMojinarabi(n) counts.
  for (const char* prefix : {"GW(", "BW(", "lblMojinarabi("})
    if (name.startsWith(QLatin1String(prefix))) return true;
  return false;
}

}  // namespace

// Walks up from the control under the pointer to the first one with a handler, converting the
// position into each parent's coordinates. Reaching the window hands the move to the grid in the
// grid's coordinates.
void FormD::pointerAt(QWidget* over, const QPoint& pos) {
  if (!m_analysis.readOk) return;
  // A control without a handler passes the move to its container; one lying
  // straight on the window passes it to the grid, which covers the window.
  QPoint at = pos;
  while (over != this && over != m_grid && !hasHoverHandler(over->objectName())) {
    at = over->mapToParent(at);
    over = over->parentWidget();
  }
  if (over == this) {
    over = m_grid;
    at = m_grid->mapFrom(this, at);
  }
  const std::string name = over->objectName().toStdString();
  // During a replay, hovering only hides the pop-up over Frame5, so the replay's colours are left
  // alone.
  if (m_replay->running()) {
    if (name == "Frame5") control("Picture3")->hide();
    return;
  }
  // rfind at position 0 matches only at the start, so is() tests a prefix.
  auto is = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  if (over == m_grid) {
    m_backs = goodBadBacks(m_analysis);
    // cellAt gives a negative index for a point on no cell.
    const int i = m_grid->cellAt(at);
    if (i < 0) {
      // The window's background (the grid widget covers it): nothing happens
      // inside the grid's area, elsewhere the pop-up goes and colours return.
      const QRect area = m_grid->cell(0).rect.united(m_grid->cell(DetailKeys - 1).rect);
      if (area.adjusted(1, 1, -1, -1).contains(at)) return;
      hidePop();
    } else if (i > 12) {
      m_backs[static_cast<size_t>(i)] = White;
      showPop(keyPop(m_analysis, m_scale, i));
    } else {
      hidePop();
    }
    paintBacks();
    return;
  }
  if (name == "Picture2" || name == "Picture3" || name == "Label37" || name == "Label14" || name == "Label43" ||
      name == "Label44") {
    // The graph and the controls on it map through the window: they are not
    // all its ancestors.
    GraphMouseToKey(m_graph->mapFrom(this, over->mapTo(this, at)));
    return;
  }
  // Both windows take one path; top chooses which one is highlighted and shown.
  const bool top = name == "lblRekidaiT" || name == "Label22(0)" || name == "Label23(0)" || name == "Label23(1)";
  const bool worst = name == "lblRekidaiW" || name == "Label22(1)" || name == "Label23(2)" || name == "Label23(3)";
  if (top || worst) {
    highlightWindow(m_backs, m_analysis, top);
    paintBacks();
    showPop(windowPop(m_analysis, m_scale, top));
    return;
  }
  if (is("GW(") || is("BW(")) {
    // The digit after the three-character prefix is the index: GW(3) gives 3. Only one digit is
    // read.
    highlightWord(m_backs, m_analysis, is("GW("), name[3] - '0');
    paintBacks();
    return;
  }
  if (is("lblMojinarabi(")) {
    // The prefix is fourteen characters, so name[14] is the index digit.
    highlightSlowKana(m_backs, m_analysis, name[14] - '0');
    paintBacks();
    return;
  }
  if (name == "Frame2(0)" || name == "Frame2(1)") {
    paintWordLists(m_backs, m_analysis);
    paintBacks();
    return;
  }
  // Frame3 keeps the pop-up, Frame4 hides it; both restore the good/bad backs.
  if (name == "Frame3" || name == "Frame4") {
    if (name != "Frame3") hidePop();
    m_backs = goodBadBacks(m_analysis);
    paintBacks();
    return;
  }
  // Only the pop-up hides here; the cursor line stays.
  if (name == "Frame5") control("Picture3")->hide();
}

}  // namespace yomi
