#pragma once
// A list box of many single-line texts (thousands of rows) that shows them
// straight from the strings that hold them: no item object per row, and a
// row's text becomes a QString only when the view paints or asks for it. Set
// with uniform item sizes and single selection, it behaves as a QListWidget
// of the same texts does (current row, keyboard, selection, accessibility read
// the model), and fills in one step whatever its length.
#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

namespace yomi {

class TextListView : public QListView {
  Q_OBJECT
 public:
  explicit TextListView(QWidget* parent = nullptr);

  // Shows `items`, which must stay as they are while they are shown: until
  // the next setItems, clear() or the list's end. Like QListWidget::clear, it
  // first clears the current row (currentRowChanged(-1) when there was one).
  void setItems(const std::vector<std::string>* items);
  void clear() { setItems(nullptr); }

  int count() const;
  int currentRow() const { return currentIndex().row(); }
  // -1 clears the current row, as QListWidget::setCurrentRow does.
  void setCurrentRow(int row);
  QString itemText(int row) const;

 signals:
  void currentRowChanged(int row);

 private:
  class Model : public QAbstractListModel {
   public:
    using QAbstractListModel::QAbstractListModel;
    const std::vector<std::string>* items = nullptr;
    void reset(const std::vector<std::string>* to) {
      beginResetModel();
      items = to;
      endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
  };
  Model m_model;
};

}  // namespace yomi
