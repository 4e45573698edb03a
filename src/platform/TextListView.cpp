/*
 * Backs a QListView with a model that stores only a row count and a function giving each row's
 * text, so no text is made until a row is painted or read. The view passes its selection model's
 * current-row changes on as currentRowChanged. setRows clears the selection before it resets the
 * model, so the old current row is dropped first.
 */
#include "platform/TextListView.h"

#include <QItemSelectionModel>

namespace yomi {

int TextListView::Model::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

QVariant TextListView::Model::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count) return {};
  return QString::fromStdString(m_text(index.row()));
}

TextListView::TextListView(QWidget* parent) : QListView(parent), m_model(this) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(&m_model);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

void TextListView::setRows(int count, RowText text) {
  selectionModel()->clear();
  m_model.reset(count, std::move(text));
}

int TextListView::count() const { return m_model.rowCount(); }

void TextListView::setCurrentRow(int row) { setCurrentIndex(m_model.index(row, 0)); }

QString TextListView::itemText(int row) const { return m_model.data(m_model.index(row, 0), Qt::DisplayRole).toString(); }

}  // namespace yomi
