/*
 * Shows the runs of one day file in a dialog. The constructor builds the controls, connects the
 * lists, then openToday() loads today's file and sets the order and filter rows, whose change
 * handlers call rebuild(). rebuild() needs a valid filter and order, refills List1 from
 * dailyListing() with its signals blocked, keeps m_rowMap from list rows to runs and selects row 0
 * so List1_Click() shows that run. Command2 swaps the list for help text and sets m_help, which
 * stops List1_Click() until a day file, filter or order is chosen again. Filter and order choices
 * are written back into settei entries 2 and 3.
 */
#include "stats/frmAllRireki.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/FolderList.h"
#include "common/History.h"
#include "common/Level.h"
#include "common/Messages.h"
#include "common/Writable.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "stats/LogListCommon.h"

namespace yomi {

namespace {

// Colours are given in the order bgr() takes them.
constexpr int32_t kRecordBoxBack = 0xE0E0E0;
constexpr int32_t kRecordLabelColour = 0x400000;
constexpr int32_t kRankCaptionColour = 0x404040;

// Pair p of the detail panel (0 Time, 1 Level, 2 Rank, 3..10 Lap1..Lap8,
// 11 Miss, 12 Stable): its column and row.
std::pair<int, int> panelCell(int p) {
  // Examples: Lap3 (p = 5) lands in column 1, row 2; Stable (p = 12) in column 3, row 1. Rank sits
  // in row 3 so row 2 above it is free for its caption.
  if (p < 2) return {0, p};
  if (p == 2) return {0, 3};  // under the "記録達成時順位" caption
  if (p < 7) return {1, p - 3};
  if (p < 11) return {2, p - 7};
  return {3, p - 11};
}

TwipRect panelRect(int p, bool value) {
  const auto [col, row] = panelCell(p);
  // A value box starts where its title ends, inside the same cell.
  const int left = kDailyPanelLeft + col * kDailyPanelPitchX + (value ? kDailyPanelTitleWidth : 0);
  return {left, kDailyPanelTop + row * kDailyPanelPitchY, value ? kDailyPanelValueWidth : kDailyPanelTitleWidth,
          kDailyPanelHeight};
}

}  // namespace

frmAllRireki::frmAllRireki(QWidget* parent, const std::filesystem::path& programFolder, int32_t* settei,
                           int kategoriNo, const Date& today)
    : frmLogListBase(parent, QStringLiteral("全履歴")), m_folder(programFolder / kHistoryFolder), m_settei(settei) {
  setObjectName(QStringLiteral("frmAllRireki"));
  // The busy cursor covers the whole construction, including reading today's file.
  BusyCursor busy;
  buildList();
  buildChoosers();
  buildDetailPanel();
  makeOk(kDailyOk);
  connectLists();
  // Runs after connectLists() so that setting the order and filter rows fires their handlers,
  // which list the day.
  openToday(kategoriNo, today);
  // Last, because watchKeys() reaches only the children that exist when it runs.
  watchKeys();
}

// The caption strip, the run list and its Average row.
void frmAllRireki::buildList() {
  headerStrip(kDailyCaptions);
  m_list1 = makeList(kDailyList1, QStringLiteral("List1"), 9);

  m_averageTitle = titleCell(kDailyAverageTitle, QStringLiteral("Label12_0"), QStringLiteral("Average"));
  valueBox(kDailyAverageBox, QStringLiteral("Label12_1"), Qt::AlignLeft);
  for (size_t i = 0; i < m_average.size(); ++i) {
    const auto [column, width] = kDailyAverageCells[i];
    // Each average cell starts at its column and is as wide as its character count.
    m_average[i] = makeLabel({columnLeft(column), kDailyAverageBox.top + 15, width * kCharTwips,
                              kDailyAverageBox.height - 30},
                             QStringLiteral("Label14_%1").arg(i), QString::fromUtf8(kDailyNoAverage), 9, Qt::AlignRight);
  }
}

// The day files with the help button above them, the category filter and the
// order.
void frmAllRireki::buildChoosers() {
  makeLabel(kDailyFileCaption, QStringLiteral("Label5"), QStringLiteral("日別履歴ファイル"), 9);
  auto* help = new QPushButton(QStringLiteral("?"), this);
  help->setObjectName(QStringLiteral("Command2"));
  help->setGeometry(pxRect(kDailyHelpButton));
  help->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [this] { Command2_Click(); });
  m_list5 = makeList(kDailyList5, QStringLiteral("List5"), 9.75);
  m_list2 = makeList(kDailyList2, QStringLiteral("List2"), 9);
  for (const char* t : dailyFilterItems()) m_list2->addItem(QString::fromUtf8(t));
  m_list4 = makeList(kDailyList4, QStringLiteral("List4"), 9);
  for (const char* t : dailyOrderItems()) m_list4->addItem(QString::fromUtf8(t));
}

// The selected run: the record box with its date and time, then the 13
// title/value pairs and the caption over Rank.
void frmAllRireki::buildDetailPanel() {
  QLabel* recordBox = makeLabel(kDailyRecordBox, QStringLiteral("Label7_0"), QString());
  setBackColour(recordBox, bgr(kRecordBoxBack));
  m_recordLabel = makeLabel(kDailyRecordBox, QStringLiteral("Label6"), QString(), 9.75, Qt::AlignHCenter);
  setTextColour(m_recordLabel, bgr(kRecordLabelColour));
  m_dateTime[0] = makeLabel(kDailyDateBox, QStringLiteral("Label8_0"), QStringLiteral("-"), 9.75, Qt::AlignHCenter);
  m_dateTime[1] = makeLabel(kDailyClockBox, QStringLiteral("Label8_1"), QStringLiteral("-"), 9.75, Qt::AlignHCenter);
  for (QLabel* l : m_dateTime) setBackColour(l, Qt::white);

  static constexpr const char* kTitles[13] = {"Time", "Level", "Rank", "Lap1", "Lap2", "Lap3", "Lap4",
                                              "Lap5", "Lap6", "Lap7", "Lap8", "Miss", "Stable"};
  for (int p = 0; p < 13; ++p) {
    m_titles[static_cast<size_t>(p)] =
        titleCell(panelRect(p, false), QStringLiteral("Label4_%1").arg(p * 2), QString::fromUtf8(kTitles[p]));
    // Time goes to m_timeLaps[0] and Lap n (p = n + 2) to m_timeLaps[n], e.g. Lap1 at p = 3 to
    // index 1.
    const bool timeOrLap = p == 0 || (p >= 3 && p <= 10);
    QLabel* v = valueBox(panelRect(p, true), QStringLiteral("Label4_%1").arg(p * 2 + 1),
                         timeOrLap ? Qt::AlignRight : Qt::AlignHCenter, 9.75);
    // The Level value uses a 9-point Gothic font instead of 9.75.
    if (p == 1) v->setFont(programFont(kFontGothic, 9));
    if (timeOrLap) {
      m_timeLaps[p == 0 ? 0 : static_cast<size_t>(p - 2)] = v;
      v->setObjectName(QStringLiteral("Label10_%1").arg(p == 0 ? 0 : p - 2));
    } else {
      // Level, Rank, Miss and Stable fill m_others 0 to 3, and the value box is renamed to match.
      const size_t k = p == 1 ? 0 : p == 2 ? 1 : p == 11 ? 2 : 3;
      m_others[k] = v;
      v->setObjectName(QStringLiteral("Label11_%1").arg(k));
    }
  }
  const TwipRect rank = panelRect(2, false);
  // The caption spans title and value one row above Rank's title.
  QLabel* rankCaption = makeLabel({rank.left, rank.top - kDailyPanelPitchY, kDailyPanelTitleWidth + kDailyPanelValueWidth,
                                   kDailyPanelHeight},
                                  QStringLiteral("Label3"), QStringLiteral("記録達成時順位"), 9, Qt::AlignHCenter);
  setTextColour(rankCaption, bgr(kRankCaptionColour));
}

void frmAllRireki::connectLists() {
  connect(m_list5, &QListWidget::currentRowChanged, this, [this](int r) { List5_Click(r); });
  connect(m_list2, &QListWidget::currentRowChanged, this, [this](int r) { List2_Click(r); });
  connect(m_list4, &QListWidget::currentRowChanged, this, [this](int r) { List4_Click(r); });
  // A click on the item already chosen brings the list back from the help text.
  connect(m_list2, &QListWidget::itemClicked, this, [this] {
    if (m_help) List2_Click(m_list2->currentRow());
  });
  connect(m_list4, &QListWidget::itemClicked, this, [this] {
    if (m_help) List4_Click(m_list4->currentRow());
  });
  connect(m_list1, &QListWidget::currentRowChanged, this, [this](int r) { List1_Click(r); });
}

// Today's finished-run file (made empty when missing), the day files, then the
// saved order and category, each of which lists the day.
void frmAllRireki::openToday(int kategoriNo, const Date& today) {
  // Today's file name is its date text followed by "t.txt".
  const std::string todayName = formatYYMMDD(today) + "t.txt";
  // Not made: the list shows what the folder holds, nothing when it is missing.
  (void)ensureFolder(m_folder);
  (void)ensureRecordFile(findFileNoCase(m_folder, todayName));
  m_files = listDayFiles(m_folder);
  m_list5->addItems(qStrings(m_files.items));
  // No day file is marked chosen and m_loadedName stays empty, so clicking any entry, today's
  // included, loads it.
  m_list5->setCurrentRow(-1);
  loadDay(findFileNoCase(m_folder, todayName).filename().string());
  // Set after loadDay(), which replaces m_day as a whole and would overwrite anything set earlier.
  m_day.fileTag = formatYYMMDD(today);
  m_day.escape = false;
  colourTitles();
  m_filter = 0;
  // A negative index leaves List4 without a choice, so m_order stays -1 and rebuild() lists
  // nothing.
  const int order = orderIndexFromSettei(m_settei[3], kDailyOrders);
  if (order >= 0) m_list4->setCurrentRow(order);
  // Setting the row fires List2_Click(), which stores the filter and runs rebuild().
  m_list2->setCurrentRow(filterFromSettei(m_settei[2], kategoriNo));
  // Covers the case where rebuild() returned early without clearing the panel.
  if (m_list1->count() == 0) showDetail(dailyBlankDetail(m_day));
}

void frmAllRireki::loadDay(const std::string& fileName) {
  const LogFileRead file = readLogFile(m_folder / fileName);
  // A read message is shown, yet whatever bytes came back are still parsed.
  if (!file.message.empty()) messageBox(this, qs(file.message));
  m_day = dayFileFromBytes(file.bytes, fileName);
}

void frmAllRireki::List5_Click(int item) {
  if (item < 0 || static_cast<size_t>(item) >= m_files.names.size()) return;
  const std::string& name = m_files.names[static_cast<size_t>(item)];
  // Choosing the file already loaded does nothing, so its filtered list is not rebuilt.
  if (name == m_loadedName) return;
  BusyCursor busy;
  m_loadedName = name;
  m_list1->setEnabled(true);
  // Any day choice leaves help mode and re-enables the list.
  m_help = false;
  loadDay(name);
  rebuild();
}

void frmAllRireki::List2_Click(int item) {
  if (item < 0) return;
  BusyCursor busy;
  m_list1->setEnabled(true);
  m_help = false;
  m_filter = item;
  colourTitles();
  // The filter is written into the shared settings table at once.
  m_settei[2] = setteiFromFilter(item);
  rebuild();
}

void frmAllRireki::List4_Click(int item) {
  if (item < 0) return;
  BusyCursor busy;
  m_list1->setEnabled(true);
  m_help = false;
  m_order = item;
  m_settei[3] = setteiFromOrderIndex(item);
  rebuild();
}

void frmAllRireki::rebuild() {
  if (!dailyModeValid(m_filter, m_order)) return;  // lists nothing until an order is chosen
  const DailyListing l = dailyListing(m_day, m_filter, m_order);
  m_rowMap = l.rowMap;
  {
    // Signals are blocked so clearing and refilling call no List1_Click() on passing rows; the
    // setCurrentRow(0) below then fires once.
    const QSignalBlocker block(m_list1);
    m_list1->clear();
    m_list1->addItems(qStrings(l.rows));
  }
  setWindowTitle(qs(l.caption));
  showAverage(l.average);
  if (l.rows.empty()) {
    showDetail(dailyBlankDetail(m_day));
  } else {
    // Fires List1_Click(0), which shows the first listed run.
    m_list1->setCurrentRow(0);
  }
}

void frmAllRireki::List1_Click(int row) {
  // m_rowMap turns the list row into the run's index in the day file.
  if (m_help || row < 0 || static_cast<size_t>(row) >= m_rowMap.size()) return;
  showDetail(dailyDetail(m_day, m_rowMap[static_cast<size_t>(row)]));
}

// The help lines replace the runs with signals blocked, the list is disabled, and the Average row
// is reset; the detail panel keeps the last run.
void frmAllRireki::Command2_Click() {
  m_help = true;
  m_list1->setEnabled(false);
  const QSignalBlocker block(m_list1);
  m_list1->clear();
  m_list1->addItems(qStrings(dailyHelpLines()));
  std::array<std::string, 11> none;
  none.fill(kDailyNoAverage);
  showAverage(none);
}

void frmAllRireki::showDetail(const DailyDetail& d) {
  m_timeLaps[0]->setText(qs(d.time));
  // Laps 1 to 8 fill m_timeLaps 1 to 8.
  for (size_t k = 0; k < 8; ++k) m_timeLaps[k + 1]->setText(qs(d.laps[k]));
  m_others[0]->setText(qs(d.level));
  m_others[1]->setText(qs(d.rank));
  m_others[2]->setText(qs(d.miss));
  m_others[3]->setText(qs(d.stable));
  m_dateTime[0]->setText(qs(d.date));
  m_dateTime[1]->setText(qs(d.clock));
  m_recordLabel->setText(qs(d.recordLabel));
}

void frmAllRireki::showAverage(const std::array<std::string, 11>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) m_average[i]->setText(qs(cells[i]));
}

// The filter's colour goes on the caption strip, the Average title and all 13 panel titles.
void frmAllRireki::colourTitles() {
  const QColor c = bgr(filterColour(m_filter));
  setBackColour(strip(), c);
  setBackColour(m_averageTitle, c);
  for (QLabel* t : m_titles) setBackColour(t, c);
}

}  // namespace yomi
