/*
 * Presents a document's pages as a flat list of numbered captions, read from the shared document
 * on demand.
 */
#include "OutlineModel.h"

#include "PageDocument.h"

namespace reports {

OutlineModel::OutlineModel(QObject* parent) : QAbstractListModel(parent) {}

void OutlineModel::setDocument(std::shared_ptr<const PageDocument> document)
{
    beginResetModel();
    document_ = std::move(document);
    endResetModel();
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    // List rows have no children, so a valid parent yields 0, as does a missing document.
    return parent.isValid() || !document_ ? 0 : document_->pageCount();
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return QStringLiteral("Страница %1").arg(index.row() + 1);
}

}
