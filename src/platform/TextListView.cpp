#include "platform/TextListView.h"

#include <QItemSelectionModel>

namespace yomi {

int TextListView::Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !items ? 0 : static_cast<int>(items->size());
}

QVariant TextListView::Model::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !items || !index.isValid() || index.row() >= rowCount()) return {};
  return QString::fromStdString((*items)[static_cast<size_t>(index.row())]);
}

TextListView::TextListView(QWidget* parent) : QListView(parent), m_model(this) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(&m_model);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

void TextListView::setItems(const std::vector<std::string>* items) {
  selectionModel()->clear();
  m_model.reset(items);
}

int TextListView::count() const { return m_model.rowCount(); }

void TextListView::setCurrentRow(int row) { setCurrentIndex(m_model.index(row, 0)); }

QString TextListView::itemText(int row) const { return m_model.data(m_model.index(row, 0), Qt::DisplayRole).toString(); }

}  // namespace yomi
