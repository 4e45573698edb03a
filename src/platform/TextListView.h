#pragma once
// A list box of many single-line texts (thousands of rows) whose texts are
// made when they are needed: no item object per row, and a row's text is
// asked for only when the view paints it or something reads it. Set with
// uniform item sizes and single selection, it behaves as a QListWidget of the
// same texts does (current row, keyboard, selection, accessibility read the
// model), and fills in one step whatever its length.
#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <functional>
#include <string>

namespace yomi {

class TextListView : public QListView {
  Q_OBJECT
 public:
  using RowText = std::function<std::string(int row)>;

  explicit TextListView(QWidget* parent = nullptr);

  // Shows `count` rows whose texts `text` gives; what it reads must stay as
  // it is while the rows are shown: until the next setRows, clear() or the
  // list's end. Like QListWidget::clear, it first clears the current row
  // (currentRowChanged(-1) when there was one).
  void setRows(int count, RowText text);
  void clear() { setRows(0, {}); }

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
    void reset(int count, RowText text) {
      beginResetModel();
      m_count = text ? count : 0;
      m_text = std::move(text);
      endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

   private:
    int m_count = 0;
    RowText m_text;
  };
  Model m_model;
};

}  // namespace yomi
