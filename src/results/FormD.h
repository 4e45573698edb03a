#pragma once
// The detail window: one stored run of the current category (or of a detail
// file named on the command line) with its grid, laps, words, slow kana,
// speeds, places and predictions. It shows what the core analysis computed
// and maps keys and clicks onto core calls.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/Shared.h"
#include "results/DetailAnalysis.h"
#include "results/DetailGraph.h"
#include "results/DetailKeys.h"
#include "results/DetailLayout.h"

class QLabel;
class QPushButton;
class QTimer;

namespace yomi {

class UiCellGrid;

// The speed graph: dots plotted into an image that keeps them while the
// graph is hidden or covered.
class DetailGraphPicture : public QWidget {
 public:
  explicit DetailGraphPicture(QWidget* parent);
  void clear(const QColor& background);
  // Dots in twips inside the graph.
  void plot(const GraphDots& dots);
  const QImage& image() const { return m_image; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage m_image;
};

class FormD : public QDialog {
  Q_OBJECT

 public:
  // Keys whose windows belong to others: F5 (whole-history place) and F6
  // (heavy-user window). Empty callbacks do nothing.
  struct Actions {
    std::function<void(FormD&)> historyRank;
    std::function<void(FormD&)> heavyUser;
  };

  // Runs the whole opening from the shared values (ShousaiMode, ReplayFile,
  // KategoriNo, the settings); ShousaiMode holds the record index afterwards.
  // When the record cannot be read, readOk() is false and the window is not
  // to be shown.
  FormD(SharedState& shared, QWidget* parent = nullptr, Actions actions = {});
  ~FormD() override;

  bool readOk() const { return m_analysis.readOk; }
  // What the window shows at rest (plain values; other windows read it).
  const DetailAnalysis& analysis() const { return m_analysis; }
  const DetailLayout& layout() const { return m_layout; }
  SharedState& shared() { return m_shared; }
  bool commandLine() const { return m_commandLine; }

  // A control by its name ("lblTime", "lblLap(3)", "Label27(0)", "Command1");
  // null for an unknown name. The grid is Label1().
  QWidget* control(const std::string& name) const;
  QLabel* label(const std::string& name) const;
  QString text(const std::string& name) const;  // a label's, button's or frame's caption
  UiCellGrid* Label1() const { return m_grid; }
  QPushButton* Command1() const { return m_command1; }
  QPushButton* Command2() const { return m_command2; }

  // A key as the window sees it before its focused control (virtual-key code).
  void handleKey(int vk);
  void setActions(Actions actions) { m_actions = std::move(actions); }

  // The speed graph as painted (a persistent image, drawn also while hidden).
  const QImage& graphImage() const;
  // Replay: R or the Replay button; the clock is injectable for tests.
  void ReplayStartStop();
  bool replaying() const { return m_replay && m_replay->running(); }
  void setClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
  void replayTick();   // Timer2
  void clockTick();    // Timer1
  int prediction() const { return m_prediction; }  // 0..2, the line F7 shows
  // Pointer moves as the window's controls see them (position in `over`).
  void pointerAt(QWidget* over, const QPoint& pos);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;

 private:
  // R and F1..F7 from the window or any of its controls; false for other events.
  bool takeKey(QEvent* e);
  void buildControls();
  void showAnalysis();
  void applyPanelMode();
  void applySpeedUnit();
  void applyPercent();
  void finish();
  // The living half (FormDLive.cpp).
  void buildLive();
  void ResetSpeedPanel();
  void DrawSpeedGraph();
  void DrawPaceLine();
  void applyPanel(const PanelState& p);
  void plot(const GraphDots& dots);
  void ToggleSpeedUnit();
  void cyclePrediction();
  void restoreCells();
  void paintBacks();
  void showPop(const KeyPop& p);
  void hidePop();
  void GraphMouseToKey(const QPoint& posInGraph);

  SharedState& m_shared;
  Actions m_actions;
  bool m_commandLine = false;
  bool m_finished = false;
  DetailLayout m_layout;
  DetailAnalysis m_analysis;
  std::map<std::string, QWidget*> m_controls;
  UiCellGrid* m_grid = nullptr;
  QPushButton* m_command1 = nullptr;
  QPushButton* m_command2 = nullptr;
  QTimer* m_timer1 = nullptr;  // replay clock, 10 ms
  QTimer* m_timer2 = nullptr;  // replay ticks, 10 ms

  GraphScale m_scale;
  std::unique_ptr<DetailReplay> m_replay;
  std::function<int64_t()> m_clock;
  int64_t m_replayStart = 0;
  int m_prediction = 0;
  CellBacks m_backs;  // the grid's background colours as shown
  QWidget* m_graph = nullptr;
  QWidget* m_cursor = nullptr;  // Line10
};

// Opens the window modally for the shared ShousaiMode / ReplayFile, placed at
// the corner of `corner` (the opener's window) and moved onto the screen when
// asked. A record that cannot be read shows "ファイルを読み込めませんでした。"
// instead.
void showFormD(SharedState& shared, QWidget* corner, bool keepOnScreen, FormD::Actions actions = {});

}  // namespace yomi
