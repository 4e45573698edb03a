#pragma once
// The loading display: a borderless box with "Now Loading ...." and twenty
// progress squares, shown modeless over the main window while the ranking
// window loads.
#include <QWidget>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;

namespace yomi {

class frmLoad : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 3105;   // twips
  static constexpr int kHeight = 1275;
  explicit frmLoad(QWidget* parent);
  // Square 0..19 in 0xBBGGRR; -1 the window background.
  void setSquare(int index, int32_t colour);
  void clearSquares();
  QFrame* Shape1(int index) const { return m_shape1[static_cast<size_t>(index)]; }

 private:
  QFrame* m_shape2;
  QLabel* m_label1;
  std::array<QFrame*, 20> m_shape1{};
};

}  // namespace yomi
