#pragma once
// The overall results window: best time, level, points and date of each
// category, the total, the overall level on its points scale, and the class.
// F2 switches between the best runs of any kind, with at most three misses
// and without misses.
#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>

#include "stats/Sougou.h"
#include "stats/SougouLayout.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace yomi {

class frmSougou : public QDialog {
  Q_OBJECT
 public:
  // Lays itself out for the display size and shows view 0; the opener places it.
  frmSougou(QWidget* parent, int gamenSize, const std::filesystem::path& folder);

  int SougouMode() const { return m_mode; }
  const SougouView& view() const { return m_view; }
  const SougouLayout& layout() const { return m_layout; }
  QPushButton* Command1() const { return m_command1; }
  // Any label by its name: "lblTopTime0", "Label10", "lblSougoLebel1", "Label6", ...
  QLabel* label(const QString& name) const;
  QGroupBox* Frame2() const { return m_frame2; }
  QGroupBox* Frame1() const { return m_frame1; }
  QWidget* scaleLine(int i) const { return m_lines[static_cast<size_t>(i)]; }  // Line1, Line2, Line3

  // Re-reads the files of the current view and shows them.
  void LoadSougou();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildFrames();
  void buildColumns();
  void buildTotal();
  void buildScale();
  void ShowSougou();

  int m_gamenSize;
  std::filesystem::path m_folder;
  SougouLayout m_layout;
  int m_mode = 0;
  SougouView m_view;
  QGroupBox *m_frame2, *m_frame1;
  std::array<QWidget*, 3> m_lines{};
  QPushButton* m_command1;
};

}  // namespace yomi
