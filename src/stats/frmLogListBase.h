#pragma once
// What the daily history list and the launch-log list share as windows: the
// fixed frame at 9840 x 5745, the black header strip with its captions over
// the list's columns, boxes and title cells, and Space or Enter closing the
// window wherever the focus is.
#include <QDialog>
#include <QString>
#include <array>

#include "common/Geometry.h"
#include "stats/LogListLayout.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace yomi {

class frmLogListBase : public QDialog {
  Q_OBJECT
 public:
  QLabel* label(const QString& objectName) const;
  QListWidget* list(const QString& objectName) const;
  QPushButton* Command1() const { return m_ok; }

 protected:
  frmLogListBase(QWidget* parent, const QString& caption);
  // Call once every control exists: the window then sees every key first.
  void watchKeys();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* makeLabel(const TwipRect& r, const QString& name, const QString& text, double points = 9,
                    Qt::Alignment align = Qt::AlignLeft);
  // A black cell with a white caption.
  QLabel* titleCell(const TwipRect& r, const QString& name, const QString& text);
  // A sunken box in the system window colour.
  QLabel* valueBox(const TwipRect& r, const QString& name, Qt::Alignment align, double points = 9);
  QListWidget* makeList(const TwipRect& r, const QString& name, double points);
  // The black strip over List1 with white captions over the row columns.
  template <size_t N>
  void headerStrip(const std::array<StripCaption, N>& captions) {
    m_strip = makeStrip();
    for (size_t i = 0; i < N; ++i) stripCaption(captions[i], int(i));
  }
  QPushButton* makeOk(const TwipRect& r);
  QLabel* strip() const { return m_strip; }

 private:
  QLabel* makeStrip();
  void stripCaption(const StripCaption& c, int index);
  QLabel* m_strip = nullptr;
  QPushButton* m_ok = nullptr;
};

}  // namespace yomi
