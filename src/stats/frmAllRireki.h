#pragma once
// The daily history list: the runs of one day file, narrowed to a category
// and ordered, with the Average row, the detail of the selected run and a
// help text about the day files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "stats/DailyHistory.h"
#include "stats/frmLogListBase.h"

namespace yomi {

class frmAllRireki : public frmLogListBase {
  Q_OBJECT
 public:
  // settei: the general settings table (entries 2 and 3 are read and
  // written); kategoriNo: the main window's category; today: the date whose
  // finished-run file opens first (created empty when missing).
  frmAllRireki(QWidget* parent, const std::filesystem::path& programFolder, int32_t* settei, int kategoriNo,
               const Date& today);

  int filter() const { return m_filter; }
  int order() const { return m_order; }
  bool helpShown() const { return m_help; }
  const DayFile& day() const { return m_day; }

 private:
  void buildList();
  void buildChoosers();
  void buildDetailPanel();
  void connectLists();
  void openToday(int kategoriNo, const Date& today);
  void List5_Click(int item);
  void List2_Click(int item);
  void List4_Click(int item);
  void List1_Click(int row);
  void Command2_Click();
  void loadDay(const std::string& fileName);
  void rebuild();
  void showDetail(const DailyDetail& d);
  void showAverage(const std::array<std::string, 11>& cells);
  void colourTitles();

  std::filesystem::path m_folder;
  int32_t* m_settei;
  DayFiles m_files;
  DayFile m_day;
  std::string m_loadedName;  // the day file chosen in List5; "" right after loading
  int m_filter = 0;
  int m_order = -1;
  bool m_help = false;
  std::vector<size_t> m_rowMap;

  QListWidget* m_list1 = nullptr;
  QListWidget* m_list2 = nullptr;
  QListWidget* m_list4 = nullptr;
  QListWidget* m_list5 = nullptr;
  std::array<QLabel*, 11> m_average{};
  std::array<QLabel*, 13> m_titles{};  // Label4(0), (2), .. (24)
  QLabel* m_averageTitle = nullptr;
  std::array<QLabel*, 9> m_timeLaps{};  // Label10(0..8)
  std::array<QLabel*, 4> m_others{};    // Label11(0..3)
  std::array<QLabel*, 2> m_dateTime{};  // Label8(0..1)
  QLabel* m_recordLabel = nullptr;      // Label6
};

}  // namespace yomi
