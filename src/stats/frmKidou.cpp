/*
 * Shows one month of the launch log in a dialog: the run list, its order chooser, a three-by-three
 * panel of the month's figures and the month files. The constructor builds the controls, makes
 * sure this month's file exists, lists the month files and selects the first, which fires
 * List4_Click(). List4_Click() reads that month, fills the panel and lists the runs in the order
 * saved in settei entry 4; List2_Click() relists in the chosen order and saves it there. List2's
 * row is never set at start, so the saved order reaches the list only through settei.
 */
#include "stats/frmKidou.h"

#include <QLabel>
#include <QListWidget>

#include "common/FolderList.h"
#include "common/LaunchLog.h"
#include "common/Messages.h"
#include "common/Writable.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "stats/LogListCommon.h"

namespace yomi {

frmKidou::frmKidou(QWidget* parent, const std::filesystem::path& programFolder, int32_t* settei, const Date& today)
    : frmLogListBase(parent, QStringLiteral("起動・終了全ログ")), m_folder(programFolder / kLaunchLogFolder),
      m_settei(settei) {
  setObjectName(QStringLiteral("frmKidou"));
  BusyCursor busy;
  m_list1 = makeList(kKidouList1, QStringLiteral("List1"), 9);
  // The strip lies behind its captions.
  headerStrip(kKidouCaptions);
  // Lowered so the captions made by headerStrip() stay above it.
  strip()->lower();
  m_list2 = makeList(kKidouList2, QStringLiteral("List2"), 9);
  for (const char* t : kidouOrderItems()) m_list2->addItem(QString::fromUtf8(t));
  const auto& captions = kidouPanelCaptions();
  for (size_t i = 0; i < 9; ++i) {
    // Panel entry i sits in column i / 3 and row i % 3, e.g. i = 5 in column 1, row 2.
    const int col = static_cast<int>(i) / 3, row = static_cast<int>(i) % 3;
    const int left = kKidouPanelLeft + col * kKidouPanelPitchX, top = kKidouPanelTop + row * kKidouPanelPitchY;
    titleCell({left, top, kKidouPanelTitleWidth, kKidouPanelHeight}, QStringLiteral("Label4_%1").arg(i),
              QString::fromUtf8(captions[i]));
    m_values[i] = valueBox({left + kKidouPanelTitleWidth, top, kKidouPanelValueWidth, kKidouPanelHeight},
                           QStringLiteral("Label5_%1").arg(i), i == 0 ? Qt::AlignHCenter : Qt::AlignRight);
  }
  m_list4 = makeList(kKidouList4, QStringLiteral("List4"), 9);
  makeOk(kKidouOk);

  // Connected before any month row is set, so selecting row 0 below loads that month.
  connect(m_list4, &QListWidget::currentRowChanged, this, [this](int r) { List4_Click(r); });
  connect(m_list2, &QListWidget::currentRowChanged, this, [this](int r) { List2_Click(r); });
  // A row click only hands the focus to the order list.
  connect(m_list1, &QListWidget::itemClicked, this, [this] { m_list2->setFocus(); });

  const std::filesystem::path thisMonth = launchLogFile(programFolder, today);
  // Not made: the list shows what the folder holds, nothing when it is missing.
  (void)ensureFolder(m_folder);
  (void)ensureRecordFile(findFileNoCase(m_folder, thisMonth.filename().string()));
  m_files = listMonthFiles(m_folder);
  m_list4->addItems(qStrings(m_files.items));
  // An empty folder leaves the month list, panel and run list empty.
  if (m_list4->count() > 0) m_list4->setCurrentRow(0);
  watchKeys();
}

void frmKidou::List4_Click(int item) {
  if (item < 0 || static_cast<size_t>(item) >= m_files.names.size()) return;
  BusyCursor busy;
  const std::string& name = m_files.names[static_cast<size_t>(item)];
  const LogFileRead file = readLogFile(m_folder / name);
  // A read message is shown, yet whatever bytes came back are still parsed.
  if (!file.message.empty()) messageBox(this, qs(file.message));
  m_month = monthFileFromBytes(file.bytes, name);
  const std::array<std::string, 9> panel = kidouPanel(m_month);
  for (size_t i = 0; i < 9; ++i) m_values[i]->setText(qs(panel[i]));
  // The order comes from settei because List2 may show no choice.
  listInOrder(orderIndexFromSettei(m_settei[4], kKidouOrders));
}

void frmKidou::List2_Click(int item) {
  if (item < 0) return;
  BusyCursor busy;
  listInOrder(item);
  m_settei[4] = setteiFromOrderIndex(item);
}

void frmKidou::listInOrder(int order) {
  // Cleared before the check, so an order of -1 leaves the list empty and the window title
  // unchanged.
  m_list1->clear();
  if (order < 0) return;  // the saved order names none: nothing until one is chosen
  const KidouListing l = kidouListing(m_month, order);
  m_list1->addItems(qStrings(l.rows));
  setWindowTitle(qs(l.caption));
}

}  // namespace yomi
