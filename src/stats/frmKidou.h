#pragma once
// The launch-log list: one month of program runs in five orders, with the
// nine totals and means of the month below.
#include <array>
#include <cstdint>
#include <filesystem>

#include "common/DateTime.h"
#include "stats/LaunchLogList.h"
#include "stats/frmLogListBase.h"

namespace yomi {

class frmKidou : public frmLogListBase {
  Q_OBJECT
 public:
  // settei: the general settings table (entry 4, the order, is read and
  // written); today: the date whose month file is made empty when missing.
  frmKidou(QWidget* parent, const std::filesystem::path& programFolder, int32_t* settei, const Date& today);

  const MonthFile& month() const { return m_month; }

 private:
  void List4_Click(int item);
  void List2_Click(int item);
  void listInOrder(int order);

  std::filesystem::path m_folder;
  int32_t* m_settei;
  MonthFiles m_files;
  MonthFile m_month;
  QListWidget* m_list1 = nullptr;
  QListWidget* m_list2 = nullptr;
  QListWidget* m_list4 = nullptr;
  std::array<QLabel*, 9> m_values{};
};

}  // namespace yomi
